#include "game/hazards/collisions.h"

#include "core/world.h"

namespace velkoran {

void register_hazard_collisions(World&) {}

}  // namespace velkoran
