#include "game/player/vk.h"

#include "core/world.h"
#include "game/screen_names.h"

namespace velkoran {

void Vk::create(World& w) {
    // The regions belong to the screen: the world drops them when the screen ends.
    if (w.screen() == kFlightScreen) {
        w.state.izq = w.input.add_region(Rect{0, 200, 0 + 240, 200 + 600}, Key::Left);
        w.state.der = w.input.add_region(Rect{240, 100, 240 + 240, 100 + 700}, Key::Right);
        w.input.set_region_visible(w.state.izq, false);
        w.input.set_region_visible(w.state.der, false);
    } else if (w.screen() == kOptionsScreen) {
        w.state.opder = w.input.add_region(Rect{316, 808, 316 + 64, 808 + 64}, Key::E);
        w.state.opizq = w.input.add_region(Rect{96, 808, 96 + 64, 808 + 64}, Key::Q);
        w.input.set_region_visible(w.state.opder, false);
        w.input.set_region_visible(w.state.opizq, false);
    }
}

}  // namespace velkoran
