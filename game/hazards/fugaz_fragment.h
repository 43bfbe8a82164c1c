#pragma once
// The fragments of the large shooting star: each flies at 13 px per frame toward the lane that
// the current dir gives it, so a newer large star turns the older fragments too.
#include "game/hazards/impacto.h"

namespace velkoran {

class FugazFragment : public Impacto {
  public:
    void create(World& w) override;
    void step(World& w) override;

    static constexpr double kSpeed = 13;
    static constexpr double kAimY = 980;
    // Where both fragments are born, under the split point.
    static constexpr double kBirthX = 240, kBirthY = 320;

  protected:
    // The aim point's x for dir 1 to 3.
    virtual double aim_x(int dir) const = 0;
};

}  // namespace velkoran
