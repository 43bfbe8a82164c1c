#pragma once
// fugaz_mini: the fragment for the first lane of the pair; it carries the split's sound.
#include "game/hazards/fugaz_fragment.h"

namespace velkoran {

class FugazMini final : public FugazFragment {
  public:
    std::string_view kind() const override { return "fugaz_mini"; }
    void create(World& w) override;

  protected:
    double aim_x(int dir) const override;
};

}  // namespace velkoran
