#pragma once
// disparo_enemigo: the saboteador's shot, straight down its lane at 15 px per frame.
#include "game/hazards/impacto.h"

namespace velkoran {

class DisparoEnemigo final : public Impacto {
  public:
    std::string_view kind() const override { return "disparo_enemigo"; }
    void create(World& w) override;
    void step(World& w) override;

    static constexpr double kSpeed = 15;
};

}  // namespace velkoran
