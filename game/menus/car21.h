#pragma once
// car21: the how-to-play panel, twenty pages headed "HOW TO PLAY", each with its topic, its
// explanation, its pictures and the counter "1/20" ... "20/20".
#include "game/menus/reading_panel.h"

namespace velkoran {

class Car21 final : public ReadingPanel {
  public:
    std::string_view kind() const override { return "car21"; }
    void create(World& w) override;
    void draw(World& w, DrawList& out) override;
    int& open_flag(GameState& s) const override;
    int page_count() const override;

    static constexpr float kWrap = 350;
};

}  // namespace velkoran
