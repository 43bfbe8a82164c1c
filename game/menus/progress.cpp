#include "game/menus/progress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/world.h"

namespace velkoran {

int stored_diamonds(World& w, int level) {
    auto block = w.save.open();
    const double d = block.num("Diamantes", "D" + std::to_string(level), 0);
    // A hand-edited file may hold anything: show what the strip has, 0 to 3 diamonds.
    if (!(d >= 0)) return 0;
    return static_cast<int>(std::min(std::floor(d), 3.0));
}

void erase_progress(World& w) {
    w.save.erase_progress();
}

}  // namespace velkoran
