/*
 * Shows a warning sign and adds kFrameSeconds to contaviso on each unpaused step until the count
 * reaches 1. A pause holds the count, stops the blink and dims the sign.
 */
#include "game/hazards/signo_advertencia.h"

#include "core/approx.h"
#include "core/world.h"

namespace velkoran {

void SignoAdvertencia::create(World&) {
    sprite.art = Art::SignoAdvertencia;
    sprite.frame = 0;
    sprite.anim_speed = 0.5;
    contaviso = 0;
    depth = kDepth;
}

void SignoAdvertencia::step(World& w) {
    if (w.state.pausa == 0) {
        contaviso += kFrameSeconds;
        sprite.anim_speed = 0.5;  // a slow blink
        sprite.alpha = 1;
    } else {
        sprite.anim_speed = 0;
        sprite.alpha = 0.2;
    }
    // The count must meet 1 by eq; a frame length that stepped over it would leave the sign up.
    if (eq(contaviso, 1)) w.remove(*this);
}

void SignoAdvertencia::fields(FieldSink& f) const {
    f.num("contaviso", contaviso);
}

}  // namespace velkoran
