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

PlayerFiles::Snapshot erase_progress(World& w) {
    return w.player_files.erase(w.save, w.records);
}

bool undo_erase(World& w, const PlayerFiles::Snapshot& before) {
    return w.player_files.restore(w.save, w.records, before);
}

}  // namespace velkoran
