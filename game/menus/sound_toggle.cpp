#include "game/menus/sound_toggle.h"

#include "core/world.h"
#include "game/menus/boton_sonido.h"
#include "game/menus/text_styles.h"

namespace velkoran {

void SoundToggle::create(World& w) {
    sprite.art = traits().icon;
    sprite.frame = 0;
    sprite.anim_speed = 0;
    persistent = true;
    w.state.credits = 0;
    w.state.htp = 0;
}

void SoundToggle::step(World& w) {
    const Traits& t = traits();
    t.apply(w, static_cast<int>(sprite.frame));
    const bool shown = options_uncovered(w);
    x = shown ? t.shown_x : t.hidden_x;
    y = shown ? t.shown_y : t.hidden_y;
}

void SoundToggle::tap(World& w) {
    // No tap sound: the toggle is its own answer. The flag follows at the next step.
    sprite.frame = w.state.*traits().flag == 0 ? 1 : 0;
}

void SoundToggle::draw(World&, DrawList& out) {
    draw_self(out);
    if (y < kRoomHeight)
        out.add(TextCmd{std::string(traits().caption), static_cast<float>(x),
                        static_cast<float>(y) + kCaptionBelow, caption_text()});
}

}  // namespace velkoran
