/*
 * The toggle's frame holds the player's choice, and silencio2 is a copy written from it. A tap
 * goes the other way and picks the new frame from the flag, so the two must agree before a tap
 * arrives. apply_sound_toggles() brings both toggles' flags into line without waiting for a step,
 * and options_uncovered() decides where the toggles stand.
 */
#include "game/menus/boton_sonido.h"

#include "core/world.h"
#include "game/audio/music.h"
#include "game/menus/boton_musica.h"
#include "game/menus/text_styles.h"

namespace velkoran {

void BotonSonido::create(World& w) {
    tappable = true;  // a button: the focus rests on it, and its tap moves nothing else
    sprite.art = Art::ToggleSonido;
    sprite.frame = 0;
    sprite.anim_speed = 0;
    persistent = true;
    w.state.credits = 0;
    w.state.htp = 0;
}

void BotonSonido::step(World& w) {
    sound_toggle_step(w, static_cast<int>(sprite.frame));
    const bool shown = options_uncovered(w);
    x = shown ? kShownX : kHiddenX;
    y = shown ? kShownY : kHiddenY;
}

void BotonSonido::tap(World& w) {
    // Reads the flag, not the old frame: were silencio2 still 0 while frame 1 showed, the tap
    // would choose 1 again and change nothing.
    sprite.frame = w.state.silencio2 == 0 ? 1 : 0;
}

void apply_sound_toggles(World& w) {
    if (const BotonMusica* m = w.first<BotonMusica>())
        w.state.silencio = m->sprite.frame == 1 ? 1 : 0;
    if (const BotonSonido* s = w.first<BotonSonido>())
        w.state.silencio2 = s->sprite.frame == 1 ? 1 : 0;
}

bool options_uncovered(World& w) {
    return w.screen() == "opciones" && w.state.credits == 0 && w.state.htp == 0;
}

void ensure_sound_toggles(World& w) {
    // Created where they will first be seen, so no frame shows them in a wrong place.
    const bool shown = options_uncovered(w);
    // Each toggle is checked separately, so one that already exists keeps its frame, and with it
    // the player's choice.
    if (!w.first<BotonMusica>()) {
        w.spawn<BotonMusica>(shown ? BotonMusica::kShownX : BotonMusica::kHiddenX,
                             shown ? BotonMusica::kShownY : BotonMusica::kHiddenY);
    }
    if (!w.first<BotonSonido>()) {
        w.spawn<BotonSonido>(shown ? BotonSonido::kShownX : BotonSonido::kHiddenX,
                             shown ? BotonSonido::kShownY : BotonSonido::kHiddenY);
    }
}

void BotonSonido::draw(World&, DrawList& out) {
    draw_self(out);
    if (y < kRoomHeight)
        out.add(TextCmd{"Sounds", static_cast<float>(x), static_cast<float>(y) + kCaptionBelow,
                        caption_text()});
}

}  // namespace velkoran
