#pragma once
// dep_m: the backdrop of the menu-type screens. It fills the screen with stars that fall two
// pixels a frame and keeps them coming, starts or stops the menu music by the screen's rules,
// draws the game's name on the main menu, and takes F1 straight to the flight.
#include "core/entity.h"

namespace velkoran {

class DepM final : public Entity {
  public:
    std::string_view kind() const override { return "dep_m"; }
    void create(World& w) override;
    void alarm(World& w, int index) override;
    void key_pressed(World& w, Key key) override;
    void draw(World& w, DrawList& out) override;

    static constexpr int kStarTimer = 0;  // alarm index
    static constexpr double kFallSpeed = 2;

  private:
    bool star_long_ = false;  // the star timer alternates 7 and 8 frames: 7.5 on average
};

}  // namespace velkoran
