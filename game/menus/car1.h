#pragma once
// car1: the credits panel, two pages, headed "THANKS FOR PLAYING!".
#include "game/menus/reading_panel.h"

namespace velkoran {

class Car1 final : public ReadingPanel {
  public:
    std::string_view kind() const override { return "car1"; }
    void create(World& w) override;
    void draw(World& w, DrawList& out) override;
    int& open_flag(GameState& s) const override;
    int page_count() const override;
};

}  // namespace velkoran
