/*
 * Gives Pickup the laser's art, flag and beam; the spawn height lasts only until Laser::step sets
 * it from kRideY.
 */
#include "game/powerups/laser_sim.h"

#include "core/world.h"
#include "game/player/ship.h"
#include "game/powerups/laser.h"

namespace velkoran {

Art LaserSim::look() const {
    return Art::LaserSim;
}

int& LaserSim::flag(GameState& s) const {
    return s.laser;
}

void LaserSim::start(World& w, Ship& ship) {
    w.spawn<Laser>(ship.x, ship.y - 8);
}

}  // namespace velkoran
