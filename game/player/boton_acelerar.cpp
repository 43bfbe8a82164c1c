#include "game/player/boton_acelerar.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/player/equipped_art.h"

namespace velkoran {

namespace {
// Usable once the ship has flown more than 5 s unhurt, and never while a boost is in play.
bool usable(const GameState& s) {
    return gt(s.contnave, 5) && s.boost == 0;
}
}  // namespace

void BotonAcelerar::create(World& w) {
    sprite.art = accelerate_button_art(w);
    sprite.anim_speed = 0;  // frame 0 unlit, frame 1 lit: two states, never an animation
    sprite.frame = 0;
    sprite.xscale = sprite.yscale = kScale;
    sprite.alpha = 1;
    fst = 0;
    depth = kDepth;
}

void BotonAcelerar::tap(World& w) {
    auto& s = w.state;
    if (s.pausa == 1 || !usable(s)) return;
    sprite.alpha = 1;
    if (fst == 0) {
        s.vely = 10;
        sprite.frame = 1;
    } else {
        s.vely = 4;  // a tap slows to 4, the key to 5
        sprite.frame = 0;
    }
}

void BotonAcelerar::step(World& w) {
    auto& s = w.state;
    if (s.pausa == 1) return;
    if (lt(s.contnave, 5)) {
        sprite.alpha = 0.5;
        sprite.frame = 0;
    }
    fst = sprite.frame == 1 ? 1 : 0;
    if (usable(s)) {
        sprite.alpha = 1;
        if (w.input.pressed(Key::Up)) {
            // Both branches read the fst taken above, so one press toggles once.
            if (fst == 0) {
                s.vely = 10;
                sprite.frame = 1;
            } else {
                s.vely = 5;
                sprite.frame = 0;
            }
        }
    }
}

void BotonAcelerar::fields(FieldSink& f) const {
    f.num("fst", fst);
}

}  // namespace velkoran
