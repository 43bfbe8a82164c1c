#pragma once
// info: the credits button of the options screen. A tap opens the credits panel with its close
// button; while a panel is open the button waits below the screen.
#include "core/entity.h"

namespace velkoran {

class Info final : public Entity {
  public:
    std::string_view kind() const override { return "info"; }
    void create(World& w) override;
    void step(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;  // the icon and its caption, "Credits"
};

}  // namespace velkoran
