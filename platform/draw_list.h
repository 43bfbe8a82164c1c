#pragma once
// What one frame draws, as a list of commands in painting order. The runtime fills it; a backend
// replays it (SDL renderer on the desktop and in headless screenshots, Canvas 2D on the web).
// Tests read it to see what was drawn.
#include <string>
#include <variant>
#include <vector>

#include "assets/art/art.h"
#include "assets/fonts/text_style.h"
#include "assets/image.h"

namespace velkoran {

struct SpriteCmd {
    Art art = Art::None;
    int frame = 0;
    float x = 0, y = 0;  // where the art's origin goes
    float xscale = 1, yscale = 1;
    float angle = 0;                 // degrees, counter-clockwise, about the origin
    Rgba color{255, 255, 255, 255};  // multiplied into the art
    float alpha = 1;
};

// An art frame stretched over a rectangle (top-left x, y); Art::Pixel makes a plain rectangle.
struct StretchCmd {
    Art art = Art::Pixel;
    int frame = 0;
    float x = 0, y = 0, w = 0, h = 0;
    Rgba color{255, 255, 255, 255};
    float alpha = 1;
};

struct TextCmd {
    std::string text;
    float x = 0, y = 0;
    TextStyle style;
};

using DrawCmd = std::variant<SpriteCmd, StretchCmd, TextCmd>;

struct DrawList {
    Rgba clear_color{4, 6, 20, 255};
    std::vector<DrawCmd> cmds;
    // The leading commands that paint the field's sky (beneath the stars and everything else):
    // a backend that shows more than the field may lay them over the whole display.
    std::size_t sky_cmds = 0;

    void clear() {
        cmds.clear();
        sky_cmds = 0;
    }
    void add(DrawCmd cmd) { cmds.push_back(std::move(cmd)); }
};

}  // namespace velkoran
