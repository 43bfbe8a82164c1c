#include "game/menus/reading_button.h"

#include "core/world.h"
#include "game/menus/boton_x.h"
#include "game/menus/text_styles.h"

namespace velkoran {

void ReadingButton::set_up(World& w, Art icon) {
    sprite.art = icon;
    sprite.anim_speed = 0;
    w.state.credits = 0;
    w.state.htp = 0;
}

void ReadingButton::step(World& w) {
    y = w.state.credits == 1 || w.state.htp == 1 ? reading::kHiddenY : reading::kButtonY;
}

void ReadingButton::tap(World& w) {
    w.spawn<BotonX>(reading::kCloseX, reading::kCloseY);
    open_panel(w, reading::kPanelX, reading::kPanelY);
}

void ReadingButton::draw(World&, DrawList& out) {
    draw_self(out);
    if (y < kRoomHeight)
        out.add(TextCmd{std::string(caption()), static_cast<float>(x),
                        static_cast<float>(y) + kCaptionBelow, caption_text()});
}

}  // namespace velkoran
