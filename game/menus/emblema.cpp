/*
 * Makes the ship hover on a sine around the height it had when create() ran, so y must be set
 * before then.
 */
#include "game/menus/emblema.h"

#include <cmath>

#include "core/world.h"

namespace velkoran {

namespace {
constexpr double kScale = 2.6;
constexpr double kBob = 5, kBobFrames = 150;  // 5 px up and down, 2.5 s a swing
constexpr double kFlameSpeed = 0.25;
}  // namespace

void Emblema::create(World&) {
    sprite.art = Art::Ship1001;
    sprite.xscale = sprite.yscale = kScale;
    sprite.anim_speed = kFlameSpeed;
    home_y_ = y;
    t_ = 0;
    hitbox = Rect{0, 0, 0, 0};
}

void Emblema::step(World&) {
    ++t_;
    // Computed from home_y_ each time, so rounding doesn't build up.
    y = home_y_ + kBob * std::sin(2 * 3.14159265358979323846 * t_ / kBobFrames);
}

}  // namespace velkoran
