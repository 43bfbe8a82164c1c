#pragma once
// HP: the health pack a shot saboteur projectile may leave. It falls 5 px per frame faster than
// the field, ignores the pause, and gives back one life when the ship touches it.
#include "core/entity.h"

namespace velkoran {

class HP final : public Entity {
  public:
    std::string_view kind() const override { return "HP"; }
    void create(World& w) override;
    void step(World& w) override;

    // The ship has touched the pack.
    void take(World& w);

    static constexpr double kFall = 5;
};

}  // namespace velkoran
