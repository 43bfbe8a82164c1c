#pragma once
// sabot_v2: fires one tracking shot over the centre lane, wherever the ship is.
#include "game/hazards/saboteur_base.h"

namespace velkoran {

class SabotV2 final : public SaboteurBase {
  public:
    std::string_view kind() const override { return "sabot_v2"; }
    void create(World& w) override;

  protected:
    void fire(World& w) override;
};

}  // namespace velkoran
