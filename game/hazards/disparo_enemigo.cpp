#include "game/hazards/disparo_enemigo.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/hazards/hazard_look.h"
#include "game/player/lanes.h"

namespace velkoran {

void DisparoEnemigo::create(World& w) {
    play_effect(w, "snd_disparo_enemigo");
    sprite.art = Art::DisparoEnemigo;  // drawn pointing down: no rotation needed
    speed = kSpeed;
    direction = 270;
    hitbox = Rect{-4, -10, 4, 10};  // the glowing core, not the halo
    depth = kHazardDepth;
}

void DisparoEnemigo::step(World& w) {
    paused_look(w, *this, kSpeed);
    direction = 270;
    if (gt(y, kFallOutY)) w.remove(*this);
}

}  // namespace velkoran
