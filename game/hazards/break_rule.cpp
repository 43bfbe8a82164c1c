/*
 * Removes an obstacle with its effects and optional points; target is read after w.remove, so it
 * must outlive that call.
 */
#include "game/hazards/break_rule.h"

#include "core/world.h"
#include "game/audio/effects.h"
#include "game/hazards/viruta.h"

namespace velkoran {

void break_obstacle(World& w, Entity& target, bool scores) {
    w.remove(target);
    play_effect(w, "snd_ie");
    debris_burst(w, target.x, target.y);
    if (scores) w.state.puntos += kBreakPoints;
}

}  // namespace velkoran
