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

    // Every poster opens its panel at one place, a third of the way down the page, with the
    // close button in the panel's top right corner: a second poster's panel lies exactly over
    // the first, and both tell of the newly chosen level.
    static constexpr double kX = 480.0 / 2, kY = 854.0 / 3 + 32;
    static constexpr double kCloseX = 420, kCloseY = 260;
};

// The first level of a level page (`niveles` 1, `niveles2` 6, ...), or 0 on any other screen.
int first_level_of_page(const std::string& screen);

}  // namespace velkoran
