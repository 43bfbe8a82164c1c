#include "game/menus/boton_musica.h"

#include "core/world.h"
#include "game/audio/music.h"
#include "game/menus/boton_sonido.h"
#include "game/menus/text_styles.h"

namespace velkoran {

void BotonMusica::create(World& w) {
    tappable = true;  // a button: the focus rests on it, and its tap moves nothing else
    sprite.art = Art::ToggleMusica;
    sprite.frame = 0;
    sprite.anim_speed = 0;
    persistent = true;
    w.state.credits = 0;
    w.state.htp = 0;
}

void BotonMusica::step(World& w) {
    music_toggle_step(w, static_cast<int>(sprite.frame));
    const bool shown = options_uncovered(w);
    x = shown ? kShownX : kHiddenX;
    y = shown ? kShownY : kHiddenY;
}

void BotonMusica::tap(World& w) {
    // No tap sound: the toggle is its own answer. The flag follows at the next step.
    sprite.frame = w.state.silencio == 0 ? 1 : 0;
}

void BotonMusica::draw(World&, DrawList& out) {
    draw_self(out);
    if (y < kRoomHeight)
        out.add(TextCmd{"Music", static_cast<float>(x), static_cast<float>(y) + kCaptionBelow,
                        caption_text()});
}

}  // namespace velkoran
