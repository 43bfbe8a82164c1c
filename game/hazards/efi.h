#pragma once
// efi: the small shooting star from the top left, aiming at (500, 980) or (320, 980).
#include "game/hazards/small_star.h"

namespace velkoran {

class Efi final : public SmallStar {
  public:
    std::string_view kind() const override { return "efi"; }

  protected:
    double aim_x(int which) const override;
};

}  // namespace velkoran
