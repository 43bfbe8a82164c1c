#pragma once
// efd: the small shooting star from the top right, aiming at (0, 980) or (160, 980).
#include "game/hazards/small_star.h"

namespace velkoran {

class Efd final : public SmallStar {
  public:
    std::string_view kind() const override { return "efd"; }

  protected:
    double aim_x(int which) const override;
};

}  // namespace velkoran
