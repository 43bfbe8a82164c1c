#pragma once
// disparo_enem_v2: the sabot_v2's shot. It steers toward the ship until it has passed y 520 and
// then flies straight on, so a late lane change escapes it.
#include "game/hazards/impacto.h"

namespace velkoran {

class DisparoEnemV2 final : public Impacto {
  public:
    std::string_view kind() const override { return "disparo_enem_v2"; }
    void create(World& w) override;
    void step(World& w) override;

    static constexpr double kSpeed = 12;
    static constexpr double kStopTrackingY = 520;
};

}  // namespace velkoran
