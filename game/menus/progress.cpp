#include "game/menus/progress.h"

#include "core/world.h"

namespace velkoran {

// Until the save file lands the menus read nothing and erase nothing.
int stored_diamonds(World&, int) {
    return 0;
}

void erase_progress(World&) {}

}  // namespace velkoran
