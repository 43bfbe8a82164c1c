#pragma once
// viruta: a chip of debris flying out of whatever breaks. It fades out in 10 frames and harms
// nothing; it ignores the pause, so a burst always clears.
#include "core/entity.h"
#include "game/flight/field_depths.h"

namespace velkoran {

class Viruta final : public Entity {
  public:
    std::string_view kind() const override { return "viruta"; }
    void create(World& w) override;
    void step(World& w) override;
    void leave_screen(World& w) override;
    // Drawn larger and lit from within; its box stays the chip's own.
    void draw(World& w, DrawList& out) override;

    static constexpr int kDepth = field_depth::kDebris;  // in front of the hazards
};

// The burst of 20 chips at (x, y).
void debris_burst(World& w, double x, double y);

}  // namespace velkoran
