#include "game/hazards/saboteur_base.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/hazards/hazard_look.h"
#include "game/player/lanes.h"

namespace velkoran {

void SaboteurBase::create(World&) {
    pos = lane_positions();
    // Still until its first update, so it cannot slip past its first lane before looking.
    speed = 0;
    direction = 0;
    sprite.anim_speed = 0;
    hitbox = Rect{-24, -12, 24, 12};
    depth = kHazardDepth;
}

void SaboteurBase::step(World& w) {
    paused_look(w, *this, kSpeed);
    direction = 0;
    if (eq(x, kExitX)) w.remove(*this);
    if (w.state.vivo == 1 && w.state.pausa == 0) fire(w);
}

void SaboteurBase::fields(FieldSink& f) const {
    f.list("pos", {pos[1], pos[2], pos[3]});
}

}  // namespace velkoran
