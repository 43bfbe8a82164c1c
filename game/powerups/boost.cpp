#include "game/powerups/boost.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/flight/boton_p.h"
#include "game/flight/field_depths.h"
#include "game/player/ship.h"

namespace velkoran {

void Boost::create(World& w) {
    play_effect(w, "snd_boost");
    w.state.vely = 15;
    contboost = 0;
    sprite.art = Art::Boost;
    sprite.anim_speed = 0.5;  // the flames flicker
    // Round the whole hull (the ship's box sits 8 px lower than the boost's centre).
    hitbox = Rect{-34, -38, 34, 44};
    depth = field_depth::kUnderShip;  // behind the ship: the ship flies inside its flare
}

void Boost::step(World& w) {
    contboost += kFrameSeconds;
    if (eq(contboost, kLifetime)) {
        w.state.vely = 10;
        // Ending in a pause, it is 10 that the resume brings back, not the speed of the
        // boost that the pause saved: no run goes on at 15 without its boost.
        set_resume_speed(w, 10);
        w.remove(*this);
        w.state.boost = 0;
    }
    if (Ship* s = ship(w)) {
        x = s->x;
        y = s->y + kRideY;
    }
}

void Boost::fields(FieldSink& f) const {
    f.num("contboost", contboost);
}

}  // namespace velkoran
