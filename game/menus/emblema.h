#pragma once
// emblema: the ship under the game's name on the main menu, hovering with its engine lit. A
// picture only: it takes no taps.
#include "core/entity.h"

namespace velkoran {

class Emblema final : public Entity {
  public:
    std::string_view kind() const override { return "emblema"; }
    void create(World& w) override;
    void step(World& w) override;

  private:
    double home_y_ = 0;
    int t_ = 0;  // frames since creation
};

}  // namespace velkoran
