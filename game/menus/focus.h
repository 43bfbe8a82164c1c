#pragma once
// focus: a keyboard and gamepad way through the menu-type screens. Arrows, Tab, the d-pad and the
// left stick move a focus between the screen's buttons, tiles, arrows and toggles (every
// tappable thing on the screen) in reading order; Enter, Space and the pad's A act on the
// focused one through its own tap handler, sounds and all; Escape and the pad's Back/Select close
// an open panel, or else tap the screen's "Back" button. While the credits or the guide are
// open the focus rests only on what lies over them. The focus is drawn only once a key or the pad
// has been used, so touch players never see it. One lives for the whole run, like the sound
// toggles; on the flight screen it does nothing.
#include <vector>

#include "core/entity.h"

namespace velkoran {

class Focus final : public Entity {
  public:
    std::string_view kind() const override { return "focus"; }
    void create(World& w) override;
    void step(World& w) override;
    void key_pressed(World& w, Key k) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    EntityId target = 0;  // the focused entity; 0 none yet
    bool shown = false;   // a key or the pad has been used on a menu screen

  private:
    bool on_menu(World& w) const;
    void move(World& w, int by);
    std::int64_t acted_frame_ = -1;  // Enter and Space together act once
    std::string screen_;             // where the focus was last placed
};

// The entities a focus can rest on, in reading order: row by row from the top, left to right
// within a row. Tappable, visible and on the screen (parked items are left out).
std::vector<Entity*> focus_order(World& w);

// Creates the focus if there is none yet (every menu-type screen's setup calls it).
void ensure_focus(World& w);

}  // namespace velkoran
