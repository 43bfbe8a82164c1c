#pragma once
// The twenty pages of the how-to-play guide: each page's text (its topic first), where the text
// starts, and the pictures from the game's own art that illustrate it, all relative to the
// guide panel's position.
#include <array>
#include <span>

#include "assets/art/art.h"

namespace velkoran {

struct GuideArt {
    Art art = Art::None;
    int frame = 0;
    float dx = 0, dy = 0;  // where the art's origin goes
    float scale = 1;
    float angle = 0;  // degrees, counter-clockwise
    float alpha = 1;
};

struct GuidePage {
    const char* text;
    float text_dy;  // top of the text
    std::span<const GuideArt> art;
};

inline constexpr int kGuidePages = 20;

// Page 0 ... 19 (the player sees 1 ... 20).
const GuidePage& guide_page(int page);

}  // namespace velkoran
