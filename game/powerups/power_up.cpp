/*
 * Finds the living ship for a power-up and settles what its touch does to a target, by
 * break_obstacle or by plain removal with a sound.
 */
#include "game/powerups/power_up.h"

#include "core/world.h"
#include "game/audio/effects.h"
#include "game/hazards/break_rule.h"
#include "game/player/ship.h"

namespace velkoran {

Ship* PowerUp::ship(World& w) {
    // vivo decides first, so a Ship entity still in the world after its loss is not returned.
    return w.state.vivo == 1 ? w.first<Ship>() : nullptr;
}

void power_breaks(World& w, Entity& obstacle) {
    break_obstacle(w, obstacle, true);
}

void power_breaks_projectile(World& w, Entity& shot) {
    break_obstacle(w, shot, false);
}

void power_cancels_projectile(World& w, Entity& shot) {
    w.remove(shot);
    play_effect(w, "snd_ie");
}

}  // namespace velkoran
