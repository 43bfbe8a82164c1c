#pragma once
// signo_bonus: the sign at the bottom of the field that shows which power-up was just taken.
// It shows steadily for 3 s, blinks twice and is gone after 5 s, paused or not.
#include "core/entity.h"

namespace velkoran {

class SignoBonus final : public Entity {
  public:
    std::string_view kind() const override { return "signo_bonus"; }
    void create(World& w) override;
    void step(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    static constexpr int kDepth = -6;
    // The plate hangs above its origin at the bottom edge; the icon sits in its window.
    static constexpr double kIconOffsetY = -24;

    double contbonus = 0;  // seconds shown
    Art icon = Art::None;
};

}  // namespace velkoran
