#include "game/hazards/meteorito.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/hazards/hazard_look.h"
#include "game/player/lanes.h"

namespace velkoran {

void Meteorito::create(World& w) {
    sprite.art = Art::Meteorito;
    sprite.anim_speed = 0;  // the two frames are two looks, never an animation
    sprite.angle = w.random.whole(0, 359);
    v2 = w.state.nivel > 9 ? w.random.whole(0, 1) : 0;
    sprite.frame = v2;
    // The rock's body without its ragged rim.
    hitbox = Rect{-18, -18, 18, 18};
    depth = kHazardDepth;
}

void Meteorito::step(World& w) {
    // It moves itself, so a pause only has to skip the move.
    if (w.state.pausa == 0) {
        sprite.alpha = 1;
        y += w.state.vely + 3;
        sprite.angle += 1;
    }
    if (gt(y, kFallOutY)) w.remove(*this);
    if (w.state.pausa == 1) sprite.alpha = 0.2;
}

void Meteorito::fields(FieldSink& f) const {
    f.num("v2", v2);
}

}  // namespace velkoran
