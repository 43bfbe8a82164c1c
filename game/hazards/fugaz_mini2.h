#pragma once
// fugaz_mini2: the fragment for the second lane of the pair; silent.
#include "game/hazards/fugaz_fragment.h"

namespace velkoran {

class FugazMini2 final : public FugazFragment {
  public:
    std::string_view kind() const override { return "fugaz_mini2"; }

  protected:
    double aim_x(int dir) const override;
};

}  // namespace velkoran
