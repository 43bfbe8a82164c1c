#include "game/menus/boton_x.h"

#include "core/world.h"
#include "game/menus/closable_panel.h"

namespace velkoran {

void BotonX::create(World&) {
    sprite.art = Art::BotonX;
    sprite.anim_speed = 0;
    depth = kDepth;
}

void BotonX::tap(World& w) {
    w.state.credits = 0;
    w.state.htp = 0;
    w.state.in2 = 0;
}

void close_panel_under(World& w, BotonX& x, ClosablePanel& panel) {
    // While the panel's flag is up, lying over it does nothing.
    if (panel.open_flag(w.state) != 0) return;
    w.remove(x);
    w.remove(panel);
}

}  // namespace velkoran
