#pragma once
// The card of a page whose game another tab plays: what the page showed last stays behind it,
// dimmed (a page that has not played yet shows the night sky under the game's name), and over
// it "VELKORAN is open in another tab" with "Play here", in the game's own panel, menu button
// and fonts. It is the page's picture alone: no frame of the game runs while it is up.
#include <vector>

#include "core/geometry.h"
#include "platform/draw_list.h"
#include "platform/keys.h"

namespace velkoran {

inline constexpr const char* kOtherTabText = "VELKORAN is open in another tab";
inline constexpr const char* kPlayHereText = "Play here";

// Over the middle of the field (the card's art, its glow inside), and its button (the menu's
// button, its size) at its foot.
inline constexpr Rect kOtherTabCard{30, 311, 450, 543};
inline constexpr Rect kPlayHereArea{128, 440, 352, 512};

// `behind`: the page's last picture, or null where it has none. `asked`: "Play here" was
// pressed and the game is on its way over (the button dimmed).
DrawList other_tab_card(const DrawList* behind, const View& view, bool asked);

// The card's one button: a touch on it, or Enter, Space or a pad's A.
bool play_here_pressed(const std::vector<InputEvent>& events);

}  // namespace velkoran
