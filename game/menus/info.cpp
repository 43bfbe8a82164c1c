#include "game/menus/info.h"

#include "core/world.h"
#include "game/menus/car1.h"

namespace velkoran {

void Info::open_panel(World& w, double x, double y) {
    w.spawn<Car1>(x, y);
}

}  // namespace velkoran
