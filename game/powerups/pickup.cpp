#include "game/powerups/pickup.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/flight/field_depths.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"
#include "game/powerups/signo_bonus.h"

namespace velkoran {

void Pickup::create(World&) {
    sprite.art = look();
    sprite.anim_speed = 0.15;         // the glint circles the orb about twice a second
    hitbox = Rect{-16, -16, 16, 16};  // the whole capsule: a graze is enough to collect it
    depth = field_depth::kShip;
}

void Pickup::step(World& w) {
    y += w.state.vely + kFall;
    if (gt(y, kFallOutY)) lose(w);
}

void Pickup::leave_screen(World& w) {
    lose(w);
}

void Pickup::lose(World& w) {
    w.remove(*this);
    flag(w.state) = 0;
}

void Pickup::take(World& w, Ship& ship) {
    w.remove(*this);  // the flag stays set: the power-up now holds the lock
    w.spawn<SignoBonus>(kSignX, kSignY);
    start(w, ship);
}

}  // namespace velkoran
