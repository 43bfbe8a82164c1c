#include "game/menus/htp.h"

#include "core/world.h"
#include "game/menus/car21.h"

namespace velkoran {

void Htp::open_panel(World& w, double x, double y) {
    w.spawn<Car21>(x, y);
}

}  // namespace velkoran
