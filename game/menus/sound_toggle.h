#pragma once
// What the two sound toggles share (music and sound effects). Each lives for the whole run of
// the program and, on every screen and in every frame, sets its mute flag from its frame (0
// on, 1 muted); a tap flips it. It shows on the options screen while no panel is open, with
// its caption under the icon, and waits off it elsewhere.
#include <string_view>

#include "core/entity.h"
#include "core/game_state.h"

namespace velkoran {

class SoundToggle : public Entity {
  public:
    void create(World& w) override;
    void step(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;  // the icon and its caption

  protected:
    struct Traits {
        Art icon;
        std::string_view caption;
        double shown_x, shown_y, hidden_x, hidden_y;
        int GameState::*flag;                // the mute flag the toggle sets
        void (*apply)(World& w, int frame);  // sets that flag from the frame, every frame
    };
    virtual const Traits& traits() const = 0;
};

}  // namespace velkoran
