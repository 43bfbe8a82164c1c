#pragma once
// info: the credits button of the options screen. A tap opens the credits panel with its close
// button; while a panel is open the button waits below the screen.
#include "game/menus/reading_button.h"

namespace velkoran {

class Info final : public ReadingButton {
  public:
    std::string_view kind() const override { return "info"; }
    void create(World& w) override { set_up(w, Art::BotonInfo); }

  private:
    std::string_view caption() const override { return "Credits"; }
    void open_panel(World& w, double x, double y) override;
};

}  // namespace velkoran
