#include "game/levels/schedule.h"

#include "core/world.h"
#include "game/flight/dep.h"

namespace velkoran {

// Filled in with the level tables.
void run_level_schedule(World&, Dep&, int) {}

}  // namespace velkoran
