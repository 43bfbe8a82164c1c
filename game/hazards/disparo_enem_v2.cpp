/*
 * Flies an enemy shot that turns towards the ship on each step while it is between the top edge
 * and kStopTrackingY and the ship lives. After that it keeps its last heading until it passes
 * kFallOutY and is removed.
 */
#include "game/hazards/disparo_enem_v2.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/hazards/hazard_look.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"

namespace velkoran {

void DisparoEnemV2::create(World& w) {
    play_effect(w, "snd_disparo_enemigo");
    sprite.art = Art::DisparoEnemV2;
    // Still until its first update, when it first takes aim.
    speed = 0;
    direction = 0;
    hitbox = Rect{-6, -6, 6, 6};
    depth = kHazardDepth;
}

void DisparoEnemV2::step(World& w) {
    paused_look(w, *this, kSpeed);
    if (gt(y, 0) && lt(y, kStopTrackingY) && w.state.vivo == 1) {
        if (const Ship* ship = w.first<Ship>()) direction = heading_to(x, y, ship->x, ship->y);
    }
    sprite.angle = direction;
    if (gt(y, kFallOutY)) w.remove(*this);
}

}  // namespace velkoran
