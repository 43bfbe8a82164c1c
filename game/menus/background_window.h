#pragma once
// background_window: the half-transparent panel behind a screen's buttons, so they stand out
// from the falling stars.
#include "core/entity.h"

namespace velkoran {

class BackgroundWindow final : public Entity {
  public:
    std::string_view kind() const override { return "background_window"; }
    void create(World& w) override;
    // On a level page the panel wears the colours of the page's sector.
    void draw(World& w, DrawList& out) override;

    static constexpr int kDepth = 900;  // over the stars, under everything else
};

}  // namespace velkoran
