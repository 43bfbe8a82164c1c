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
#include "platform/field.h"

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

// The part of the plane a display shows, in the field's coordinates. The field is always
// 0..480 x 0..854; a display of another shape shows it whole and centred, and with it more of
// the plane above and below (a tall phone) or at the sides (a wide window). Only what draws
// the sky reads it: every rule keeps the field's coordinates.
struct View {
    float left = 0, top = 0, right = kFieldWidth, bottom = kFieldHeight;
    friend bool operator==(const View&, const View&) = default;
};

// The view of a display w x h (any unit) that shows the 480 x 854 field whole and centred.
inline View view_for(double w, double h) {
    if (!(w > 0 && h > 0)) return {};
    const double scale = w * kFieldHeight < h * kFieldWidth ? w / kFieldWidth : h / kFieldHeight;
    const double mx = (w / scale - kFieldWidth) / 2, my = (h / scale - kFieldHeight) / 2;
    return {static_cast<float>(-mx), static_cast<float>(-my), static_cast<float>(kFieldWidth + mx),
            static_cast<float>(kFieldHeight + my)};
}

// A touch's coordinate on the field (0..size): beyond the field it acts at the nearest edge
// (the far edges half a pixel inside), so whatever reaches that edge (a lane's half, a button)
// takes it.
inline double field_coordinate(double v, double size) {
    if (!(v > 0)) return 0;  // NaN too
    return v > size - 0.5 ? size - 0.5 : v;
}

struct DrawList {
    Rgba clear_color{4, 6, 20, 255};  // fills the whole display, margins included
    View view;                        // what the display shows of the plane
    // A hit's shake: the whole picture moves by this many logical pixels (a backend leaves it
    // out when the player asked for reduced motion).
    float shake_x = 0, shake_y = 0;
    // A buzz (a phone's vibration, a gamepad's rumble) that begins with this frame, in ms.
    int buzz_ms = 0;
    std::vector<DrawCmd> cmds;
    // The commands before this one are the sky, painted over the whole display; from it on,
    // everything is painted within the field alone (so what waits beyond its edges stays
    // unseen, as on a display of the field's own shape).
    std::size_t field_from = 0;

    void clear() {
        cmds.clear();
        field_from = 0;
    }
    void add(DrawCmd cmd) { cmds.push_back(std::move(cmd)); }
    // The commonest command, built in place.
    void add(const SpriteCmd& cmd) { cmds.emplace_back(std::in_place_type<SpriteCmd>, cmd); }
};

}  // namespace velkoran
