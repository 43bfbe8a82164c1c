#pragma once
// laser_sim: the pickup of the laser, owner of the flag laser.
#include "game/powerups/pickup.h"

namespace velkoran {

class LaserSim final : public Pickup {
  public:
    std::string_view kind() const override { return "laser_sim"; }

  protected:
    Art look() const override;
    int& flag(GameState& s) const override;
    void start(World& w, Ship& ship) override;
};

}  // namespace velkoran
