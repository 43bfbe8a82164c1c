#pragma once
// star: one star of the scrolling background. It falls with the field and turns; it has no
// pause handling of its own, so with the field stopped it only turns and twinkles.
#include "core/world.h"
#include "game/player/lanes.h"

namespace velkoran {

class Star final : public Entity {
  public:
    std::string_view kind() const override { return "star"; }
    void create(World& w) override;
    // Inline, as is draw: the world steps and draws a row of stars in one loop.
    void step(World& w) override {
        y += w.state.vely;
        sprite.angle += 1;
        if (y > kFallOutY) w.remove(*this);
    }
    // Itself, and where the display shows more than the field, its copies there (see below).
    void draw(World& w, DrawList& out) override {
        draw_self(out);
        if (!w.view_is_field()) draw_copies(w.view(), out);
    }

    // Stars drawn far behind everything; the streamed layer sits apart from the first 32.
    static constexpr int kDepthField = 1000;
    static constexpr int kDepthStream = 1001;

    // The sky beyond the field repeats the field's own: stars live across a band 512 wide
    // (they start up to 16 px beyond either side) and 1008 tall (from just above the top to
    // where they fall out), so copies shifted by whole bands tile the plane without overlap.
    static constexpr double kBandW = 512, kBandH = 1008;
    static_assert(kDepthField >= kSkyDepth, "the stars are the sky");

  private:
    void draw_copies(const View& v, DrawList& out) const;
};

}  // namespace velkoran
