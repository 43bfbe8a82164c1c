/*
 * Ties the pickup to the boost flag and starts the flare 16 px above the ship; Boost's own step
 * then repositions it.
 */
#include "game/powerups/boost_sim.h"

#include "core/world.h"
#include "game/player/ship.h"
#include "game/powerups/boost.h"

namespace velkoran {

Art BoostSim::look() const {
    return Art::BoostSim;
}

int& BoostSim::flag(GameState& s) const {
    return s.boost;
}

void BoostSim::start(World& w, Ship& ship) {
    w.spawn<Boost>(ship.x, ship.y - 16);
}

}  // namespace velkoran
