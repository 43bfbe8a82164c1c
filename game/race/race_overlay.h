#pragma once
// The race's own controls, drawn over the flight in places where the flight has nothing: the
// pause menu's ghost switch and the finish's "Share" in the corner left of the pause panel,
// where no touch region reaches, and the watch mode's banner and "Fly it yourself". They are
// no entities: the session reads a tap on them before the frame, and the world never sees
// more of it than of any tap on an empty spot.
#include <string>

#include "assets/art/art.h"
#include "core/geometry.h"
#include "platform/draw_list.h"

namespace velkoran {

class World;

// Left of the pause panel, above the lives bar: the lane regions start at y 200 on this side.
inline constexpr Rect kGhostSwitchArea{4, 64, 84, 196};
// Above the end panel on the same side.
inline constexpr Rect kShareArea{24, 118, 224, 182};
// Between the HUD and the end panel, over the middle.
inline constexpr Rect kFlyArea{110, 118, 370, 182};

// The pause menu is up: the player paused a run under way.
bool pause_menu_shown(World& w);
// The finish group is up: the run reached the finish line.
bool finish_shown(World& w);

// "Ghost on" or "Ghost off", with the ghost's ship over it.
void paint_ghost_switch(DrawList& out, bool on, Art skin);
// `label`: "Share", or what became of the link ("Link copied").
void paint_share_button(DrawList& out, const std::string& label);
// "Watching a run of level N" along the bottom; "Fly it yourself" once the run is over.
void paint_watch_banner(DrawList& out, int level, bool offer_flight);
// A card in the middle: what went wrong, in a line or two.
void paint_notice(DrawList& out, const std::string& title, const std::string& text);

}  // namespace velkoran
