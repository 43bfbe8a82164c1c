#pragma once
// boton_acelerar: the accelerate button (and the Up key). Once the ship has flown more than 5 s
// since the start or the last hit it doubles the scroll speed to 10 and brings it back down:
// to 5 by key, to 4 by tap. It is deaf while a boost is on its way or running, and frozen while
// the run is paused.
#include "core/entity.h"

namespace velkoran {

class BotonAcelerar final : public Entity {
  public:
    std::string_view kind() const override { return "boton_acelerar"; }
    void create(World& w) override;
    void tap(World& w) override;
    void step(World& w) override;
    void fields(FieldSink& f) const override;

    static constexpr double kScale = 1.25;
    static constexpr int kDepth = -6;  // over the hazards and their debris

    int fst = 0;  // 1 when the lit frame was showing as this frame's update began
};

}  // namespace velkoran
