#pragma once
// saboteador: fires a straight shot down a lane only while the ship rests in that very lane.
#include "game/hazards/saboteur_base.h"

namespace velkoran {

class Saboteador final : public SaboteurBase {
  public:
    std::string_view kind() const override { return "saboteador"; }
    void create(World& w) override;

  protected:
    void fire(World& w) override;
};

}  // namespace velkoran
