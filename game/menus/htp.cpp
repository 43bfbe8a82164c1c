/*
 * Runs the options button that opens the guide: the tap spawns the panel, and two shared state
 * flags decide where the button stands.
 */
#include "game/menus/htp.h"

#include "core/world.h"
#include "game/menus/boton_x.h"
#include "game/menus/car21.h"
#include "game/menus/text_styles.h"

namespace velkoran {

void Htp::create(World& w) {
    tappable = true;  // a button: the focus rests on it, and its tap moves nothing else
    sprite.art = Art::BotonHtp;
    sprite.anim_speed = 0;
    w.state.credits = 0;
    w.state.htp = 0;
}

void Htp::step(World& w) {
    // Set on each step, so the placed y doesn't last. Either flag hides it, and at kHiddenY the
    // focus skips it too.
    y = w.state.credits == 1 || w.state.htp == 1 ? reading::kHiddenY : reading::kButtonY;
}

void Htp::tap(World& w) {
    w.spawn<BotonX>(reading::kCloseX, reading::kCloseY);
    w.spawn<Car21>(reading::kPanelX, reading::kPanelY);
}

void Htp::draw(World&, DrawList& out) {
    draw_self(out);
    if (y < kRoomHeight)
        out.add(TextCmd{"How to play", static_cast<float>(x), static_cast<float>(y) + kCaptionBelow,
                        caption_text()});
}

}  // namespace velkoran
