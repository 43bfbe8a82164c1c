/*
 * Runs the credits button as Htp runs the guide's: both read the same two flags, so they leave and
 * return together.
 */
#include "game/menus/info.h"

#include "core/world.h"
#include "game/menus/boton_x.h"
#include "game/menus/car1.h"
#include "game/menus/htp.h"
#include "game/menus/text_styles.h"

namespace velkoran {

void Info::create(World& w) {
    tappable = true;  // a button: the focus rests on it, and its tap moves nothing else
    sprite.art = Art::BotonInfo;
    sprite.anim_speed = 0;
    // A flag left at 1 would hide the button on its first step.
    w.state.credits = 0;
    w.state.htp = 0;
}

void Info::step(World& w) {
    y = w.state.credits == 1 || w.state.htp == 1 ? reading::kHiddenY : reading::kButtonY;
}

void Info::tap(World& w) {
    w.spawn<BotonX>(reading::kCloseX, reading::kCloseY);
    w.spawn<Car1>(reading::kPanelX, reading::kPanelY);
}

void Info::draw(World&, DrawList& out) {
    draw_self(out);
    // Off its row the button gets no caption.
    if (y < kRoomHeight)
        out.add(TextCmd{"Credits", static_cast<float>(x), static_cast<float>(y) + kCaptionBelow,
                        caption_text()});
}

}  // namespace velkoran
