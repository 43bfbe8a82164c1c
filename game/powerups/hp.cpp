/*
 * Falls until it passes kFallOutY or is taken; both ends remove the entity, and only take adds to
 * vidas.
 */
#include "game/powerups/hp.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/flight/field_depths.h"
#include "game/player/lanes.h"

namespace velkoran {

void HP::create(World&) {
    sprite.art = Art::HP;
    sprite.anim_speed = 0.05;  // the cross pulses every 20 frames
    hitbox = Rect{-15, -15, 15, 15};
    depth = field_depth::kShip;
}

void HP::step(World& w) {
    // With vely at 3 the pack moves 8 px a frame, at 0 still 5.
    y += w.state.vely + kFall;
    if (gt(y, kFallOutY)) w.remove(*this);
}

void HP::take(World& w) {
    play_effect(w, "snd_HP");
    w.remove(*this);
    w.state.vidas += 1;
}

}  // namespace velkoran
