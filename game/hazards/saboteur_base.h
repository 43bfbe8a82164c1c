#pragma once
// The saboteur craft: a UFO crossing the top of the field from left to right at 8 px per frame,
// firing down the lanes it passes over. The two kinds differ only in when they fire.
#include <array>

#include "core/entity.h"

namespace velkoran {

class SaboteurBase : public Entity {
  public:
    void create(World& w) override;
    void step(World& w) override;
    void fields(FieldSink& f) const override;

    static constexpr double kSpeed = 8;
    static constexpr double kExitX = 496;  // 16 px past the right edge

    std::array<double, 4> pos{};  // lanes, index 1 to 3

  protected:
    // Called while the ship is alive and the run is not paused.
    virtual void fire(World& w) = 0;
};

}  // namespace velkoran
