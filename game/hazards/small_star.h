#pragma once
// The small shooting stars: they enter at a top corner and fly at 18 px per frame straight to
// one of two fixed points below the bottom edge, re-aiming every frame.
#include "game/hazards/impacto.h"

namespace velkoran {

class SmallStar : public Impacto {
  public:
    void create(World& w) override;
    void step(World& w) override;
    void fields(FieldSink& f) const override;

    static constexpr double kSpeed = 18;
    static constexpr double kAimY = 980;

    int a = 1;  // which aim point, 1 or 2

  protected:
    // The aim point's x for a = 1 and a = 2.
    virtual double aim_x(int which) const = 0;
};

}  // namespace velkoran
