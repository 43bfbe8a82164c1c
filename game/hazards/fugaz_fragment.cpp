#include "game/hazards/fugaz_fragment.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/hazards/hazard_look.h"
#include "game/player/lanes.h"

namespace velkoran {

void FugazFragment::create(World&) {
    sprite.art = Art::FugazMini;
    speed = 0;  // takes its speed and aim on its first update
    direction = 0;
    hitbox = Rect{-7, -7, 7, 7};  // the head only
    depth = kHazardDepth;
}

void FugazFragment::step(World& w) {
    paused_look(w, *this, kSpeed);
    const int dir = w.state.dir;
    if (w.state.vivo == 1 && dir >= 1 && dir <= 3) direction = heading_to(x, y, aim_x(dir), kAimY);
    sprite.angle = direction;
    if (gt(y, kStarFallOutY) || (w.state.vivo == 0 && gone_sideways(*this))) w.remove(*this);
}

}  // namespace velkoran
