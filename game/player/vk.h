#pragma once
// vk: installs the invisible touch regions of its screen, which act as held keys while a
// finger is on them. On the flight screen the left and right halves of the play area steer
// the ship; on the options screen two small squares page the panels (E and Q).
#include "core/entity.h"

namespace velkoran {

class Vk final : public Entity {
  public:
    std::string_view kind() const override { return "vk"; }
    void create(World& w) override;
};

}  // namespace velkoran
