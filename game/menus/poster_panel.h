#pragma once
// in2: the poster panel. It tells what earns one, two and three diamonds on the level of the
// selected poster: the finish, the level's second time limit, and its third without damage. Its
// title names the level ("Level 7").
#include "game/menus/closable_panel.h"

namespace velkoran {

class PosterPanel final : public ClosablePanel {
  public:
    std::string_view kind() const override { return "in2"; }
    void create(World& w) override;
    void step(World& w) override;
    void draw(World& w, DrawList& out) override;
    int& open_flag(GameState& s) const override;

    static constexpr int kDepth = -1000;

    // Where the panel of the poster on row `row_y` opens: below the row for the page's first
    // two levels, above it for the other three, so the level it tells about stays in view. Its
    // close button sits in its top right corner.
    static double place_y(double row_y);
    static constexpr double kCloseX = 420, kCloseDy = -56;
};

// The first level of a level page (`niveles` 1, `niveles2` 6, ...), or 0 on any other screen.
int first_level_of_page(const std::string& screen);

}  // namespace velkoran
