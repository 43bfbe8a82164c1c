#pragma once
// boton_bonus: an indicator of the power-up in play. When created it takes the icon of the
// flag that is set (as the bonus sign does); with none set it shows its own empty plate. It
// has no effect on play.
#include "core/entity.h"

namespace velkoran {

class BotonBonus final : public Entity {
  public:
    std::string_view kind() const override { return "boton_bonus"; }
    void create(World& w) override;
};

}  // namespace velkoran
