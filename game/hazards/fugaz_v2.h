#pragma once
// fugaz_v2: the large shooting star. It picks the lane pair (dir) and warns both lanes as it
// appears, flies toward (240, 240) and splits there into two fragments and a burst of debris.
// It flies above the ship's row, so it is not an obstacle itself.
#include "core/entity.h"

namespace velkoran {

class FugazV2 final : public Entity {
  public:
    std::string_view kind() const override { return "fugaz_v2"; }
    void create(World& w) override;
    void step(World& w) override;

    static constexpr double kSpeed = 15;
    static constexpr double kSplitX = 240, kSplitY = 240;
    static constexpr double kSignY = 636;
};

}  // namespace velkoran
