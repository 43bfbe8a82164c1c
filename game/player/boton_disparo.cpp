#include "game/player/boton_disparo.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/player/disparo_nave.h"
#include "game/player/equipped_art.h"
#include "game/player/ship.h"

namespace velkoran {

void BotonDisparo::create(World& w) {
    sprite.art = fire_button_art(w);
    sprite.anim_speed = 0;  // the frame is the charge step, set by the button itself
    sprite.frame = 0;
    sprite.xscale = sprite.yscale = kScale;
    contdisparo = 0;
    lleno = 0;
    depth = kDepth;
}

void BotonDisparo::tap(World& w) {
    // Neither the tap nor the key looks at the pause: a charged shot fired while paused waits
    // in place, faded, until play resumes.
    if (lleno == 1 && w.state.vivo == 1) fire(w);
}

void BotonDisparo::step(World& w) {
    if (w.state.pausa == 0) contdisparo += kFrameSeconds;
    // One charge step every 2 s; the counter runs on past 10 without further effect.
    for (int k = 1; k <= 5; ++k)
        if (eq(contdisparo, 2.0 * k)) sprite.frame = k;
    if (eq(contdisparo, 10)) lleno = 1;
    if (lleno == 1 && w.state.vivo == 1 && w.input.pressed(Key::Space)) fire(w);
}

void BotonDisparo::fire(World& w) {
    play_effect(w, "snd_disparo_nave");
    if (Ship* ship = w.first<Ship>()) w.spawn<DisparoNave>(ship->x, ship->y + kShotOffsetY);
    contdisparo = 0;
    sprite.frame = 0;
    lleno = 0;
}

void BotonDisparo::draw(World& w, DrawList& out) {
    if (w.state.vivo == 1) {
        draw_self(out);
        return;
    }
    // The ship is gone and the button can never fire again: it shows no charge, greyed.
    out.add(SpriteCmd{sprite.art, 0, static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>(sprite.xscale), static_cast<float>(sprite.yscale), 0,
                      kGoneTint, static_cast<float>(sprite.alpha) * kGoneAlpha});
}

void BotonDisparo::fields(FieldSink& f) const {
    f.num("contdisparo", contdisparo);
    f.num("lleno", lleno);
}

}  // namespace velkoran
