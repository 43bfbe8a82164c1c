#pragma once
// htp: the how-to-play button of the options screen. A tap opens the guide panel with its close
// button; while a panel is open the button waits below the screen.
#include "game/menus/reading_button.h"

namespace velkoran {

class Htp final : public ReadingButton {
  public:
    std::string_view kind() const override { return "htp"; }
    void create(World& w) override { set_up(w, Art::BotonHtp); }

  private:
    std::string_view caption() const override { return "How to play"; }
    void open_panel(World& w, double x, double y) override;
};

}  // namespace velkoran
