#include "game/powerups/escudo.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/flight/field_depths.h"
#include "game/player/ship.h"

namespace velkoran {

void Escudo::create(World& w) {
    play_effect(w, "snd_escudo");
    contesc = 0;
    sprite.art = Art::Escudo;
    sprite.anim_speed = 0.25;  // a slow shimmer round the bubble
    // The bubble encloses the ship's box with a margin all round.
    hitbox = Rect{-42, -46, 42, 42};
    depth = field_depth::kOverShip;  // over the ship, which shows through the glass
}

void Escudo::step(World& w) {
    contesc += kFrameSeconds;
    if (eq(contesc, kLifetime)) {
        w.remove(*this);
        w.state.escudo = 0;
    }
    if (Ship* s = ship(w)) {
        x = s->x;
        y = s->y;
    }
}

void Escudo::fields(FieldSink& f) const {
    f.num("contesc", contesc);
}

}  // namespace velkoran
