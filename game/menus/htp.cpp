#include "game/menus/htp.h"

#include "core/world.h"
#include "game/menus/boton_x.h"
#include "game/menus/car21.h"

namespace velkoran {

void Htp::create(World& w) {
    tappable = true;  // a button: the focus rests on it, and its tap moves nothing else
    sprite.art = Art::BotonHtp;
    sprite.anim_speed = 0;
    w.state.credits = 0;
    w.state.htp = 0;
}

void Htp::step(World& w) {
    y = w.state.credits == 1 || w.state.htp == 1 ? reading::kHiddenY : reading::kButtonY;
}

void Htp::tap(World& w) {
    w.spawn<BotonX>(reading::kCloseX, reading::kCloseY);
    w.spawn<Car21>(reading::kPanelX, reading::kPanelY);
}

}  // namespace velkoran
