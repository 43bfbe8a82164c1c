#pragma once
// boost_sim: the pickup of the boost, owner of the flag boost.
#include "game/powerups/pickup.h"

namespace velkoran {

class BoostSim final : public Pickup {
  public:
    std::string_view kind() const override { return "boost_sim"; }

  protected:
    Art look() const override;
    int& flag(GameState& s) const override;
    void start(World& w, Ship& ship) override;
};

}  // namespace velkoran
