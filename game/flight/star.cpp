#include "game/flight/star.h"

#include "core/world.h"
#include "game/player/lanes.h"

namespace velkoran {

void Star::create(World& w) {
    sprite.art = Art::Star;
    sprite.frame = w.random.real(0, 2);
    sprite.anim_speed = w.random.real(1, 2);
    sprite.angle = 0;
    depth = kDepthField;
}

void Star::step(World& w) {
    y += w.state.vely;
    sprite.angle += 1;
    if (y > kFallOutY) w.remove(*this);
}

}  // namespace velkoran
