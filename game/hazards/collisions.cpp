#include "game/hazards/collisions.h"

#include "core/world.h"
#include "game/hazards/impacto.h"
#include "game/player/ship.h"

namespace velkoran {

void register_hazard_collisions(World& w) {
    // Every obstacle, whatever its kind, runs the impact rule as itself.
    w.on_collision<Impacto, Ship>(
        [](World& world, Impacto& obstacle, Ship&) { impact_rule(world, obstacle); });
}

}  // namespace velkoran
