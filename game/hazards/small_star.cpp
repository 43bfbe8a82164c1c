#include "game/hazards/small_star.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/hazards/hazard_look.h"
#include "game/player/lanes.h"

namespace velkoran {

void SmallStar::create(World& w) {
    sprite.art = Art::ShootingStar;
    a = w.random.whole(1, 2);
    speed = kSpeed;
    direction = 0;                // takes aim on its first update
    hitbox = Rect{-9, -9, 9, 9};  // the head only; the tail is only light
    depth = kHazardDepth;
}

void SmallStar::step(World& w) {
    paused_look(w, *this, kSpeed);
    if (w.state.vivo == 1) direction = heading_to(x, y, aim_x(a), kAimY);
    sprite.angle = direction;
    if (gt(y, kStarFallOutY) || (w.state.vivo == 0 && gone_sideways(*this))) w.remove(*this);
}

void SmallStar::fields(FieldSink& f) const {
    f.num("a", a);
}

}  // namespace velkoran
