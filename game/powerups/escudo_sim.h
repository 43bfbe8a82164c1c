#pragma once
// escudo_sim: the pickup of the shield, owner of the flag escudo.
#include "game/powerups/pickup.h"

namespace velkoran {

class EscudoSim final : public Pickup {
  public:
    std::string_view kind() const override { return "escudo_sim"; }

  protected:
    Art look() const override;
    int& flag(GameState& s) const override;
    void start(World& w, Ship& ship) override;
};

}  // namespace velkoran
