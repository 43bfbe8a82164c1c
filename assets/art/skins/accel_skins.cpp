// Accelerate-button skins 2 to 10. Frame 0 is the unlit button (normal speed), frame 1 the lit one
// (fast): the plate gives off light, its face brightens and the icon burns white-hot. Each design
// has its own plate shape, metal, colours and speed icon.
#include <array>
#include <cmath>

#include "assets/art/skins/button_plate.h"
#include "assets/art/skins/skin_draw.h"

namespace velkoran::art {

namespace {

// A value added here also needs a case in icon_sd, or it ends at the 1e3f there and nothing is
// drawn.
enum class Icon { DoubleChevron, Arrow, Flame, Bolt, Rocket, Wings, Gauge, TripleChevron, Comet };

struct AccelDesign {
    ButtonLook look;
    Icon icon;
};

// The order is the skin number: entry 0 is skin 2 and entry 8 is skin 10, because draw_accel_skin
// subtracts 2. Colours are given by position and must follow the field order of ButtonLook.
const std::array<AccelDesign, 9> kDesigns{{
    {{Plate::Circle, hex(0xe4ecf6), hex(0x56637a), hex(0x123a6a), hex(0x081a36), hex(0x2a8ae8),
      hex(0x0a3a8a), hex(0x4a7aa8), hex(0x8ef0ff), hex(0x30c0ff)},
     Icon::DoubleChevron},
    {{Plate::RoundSquare, hex(0x9aa0aa), hex(0x2e323a), hex(0x3a1014), hex(0x1a0608), hex(0xe0402a),
      hex(0x7a1008), hex(0x8a4a44), hex(0xffd07a), hex(0xff4a20)},
     Icon::Arrow},
    {{Plate::HexFlat, hex(0xffc08a), hex(0x8a4020), hex(0x3a1e0e), hex(0x1c0c04), hex(0xff8a2a),
      hex(0x9a2a08), hex(0x8a5a3a), hex(0xfff0a0), hex(0xff8a1a)},
     Icon::Flame},
    {{Plate::Shield, hex(0xfff0a0), hex(0x9a7010), hex(0x14204a), hex(0x080e26), hex(0x3a5ad8),
      hex(0x101e6a), hex(0x6a6a4a), hex(0xfff27a), hex(0xffe040)},
     Icon::Bolt},
    {{Plate::Octagon, hex(0xffffff), hex(0x8aa0b0), hex(0x0e4a50), hex(0x06262a), hex(0x20c0b0),
      hex(0x06605a), hex(0x5a8a8a), hex(0xffffff), hex(0x60fff0)},
     Icon::Rocket},
    {{Plate::Pill, hex(0xe8d8ff), hex(0x5a4a7a), hex(0x3a1450), hex(0x1a0628), hex(0xc040e0),
      hex(0x5a107a), hex(0x7a5a8a), hex(0xffc0f0), hex(0xff60d8)},
     Icon::Wings},
    {{Plate::Diamond, hex(0xf0c890), hex(0x7a4a20), hex(0x10361a), hex(0x061a0a), hex(0x40b040),
      hex(0x0a4a10), hex(0x5a7a4a), hex(0xe0ff7a), hex(0xa0ff40)},
     Icon::Gauge},
    {{Plate::Gear, hex(0xb8c0cc), hex(0x3a404a), hex(0x24262c), hex(0x101114), hex(0x8a6a20),
      hex(0x3a2a08), hex(0x6a6050), hex(0xffe07a), hex(0xffb020)},
     Icon::TripleChevron},
    {{Plate::HexPointy, hex(0xffd0e0), hex(0x8a4a60), hex(0x1e1a4a), hex(0x0c0a26), hex(0x5a6ae0),
      hex(0x1a206a), hex(0x6a6a9a), hex(0xe0f8ff), hex(0x80d0ff)},
     Icon::Comet},
}};

// Folding x about 32 lets one segment serve as both arms, running from the apex down and outward
// by (w, h); t is half the stroke's thickness. With apex_y 17, w 10, h 8 the arms go from (32, 17)
// to (22, 25) and (42, 25). y grows downward, so the chevron points up.
float chevron(V2 p, float apex_y, float w, float h, float t) {
    const V2 q{std::fabs(p.x - 32), p.y - apex_y};
    return sd_segment(q, V2{0, 0}, V2{w, h}) - t;
}

// The distance is negative inside the icon. Parts are joined with min, and a hole is cut with max
// against the negated distance of the hole. lit matters to the gauge alone; the other icons keep
// their shape and change just in colour.
float icon_sd(Icon icon, V2 p, float lit) {
    switch (icon) {
        case Icon::DoubleChevron:
            return std::min(chevron(p, 17, 10, 8, 2.8f), chevron(p, 28, 10, 8, 2.8f));
        case Icon::Arrow: {
            const std::array<V2, 3> head{V2{32, 13}, V2{45, 28}, V2{19, 28}};
            return std::min(sd_polygon(p, head) - 1.2f, sd_box(p, V2{32, 38}, V2{3.6f, 10}, 1));
        }
        case Icon::Flame: {
            const float core = sd_taper(p, V2{32, 40}, V2{32, 13}, 9, 0.8f);
            // The fold draws this lick twice: the one from x 38 to 42 also appears from x 26 to
            // 22.
            const float lick = sd_taper(mirror_x(p, 32), V2{38, 40}, V2{42, 24}, 4.5f, 0.6f);
            const float hollow = sd_taper(p, V2{32, 43}, V2{32, 30}, 3.2f, 0.6f);
            // The two licks are blended softly into the core first and the hollow is cut last, so
            // the blend cannot fill it again.
            return std::max(smooth_union(core, lick, 2.5f), -hollow);
        }
        case Icon::Bolt: {
            const std::array<V2, 7> v{V2{36, 11}, V2{21, 35}, V2{31, 35}, V2{27, 53},
                                      V2{44, 27}, V2{34, 27}, V2{40, 11}};
            return sd_polygon(p, v) - 0.6f;
        }
        case Icon::Rocket: {
            const float body = std::min(sd_capsule(p, V2{32, 22}, V2{32, 38}, 5.2f),
                                        sd_taper(p, V2{32, 22}, V2{32, 11}, 5.2f, 0.6f));
            const std::array<V2, 4> fin{V2{36, 31}, V2{43, 41}, V2{43, 46}, V2{36, 41}};
            const float window = sd_circle(p, V2{32, 25}, 2.2f);
            const float f = sd_polygon(mirror_x(p, 32), fin) - 0.6f;
            // The window is cut after body and fins are joined, so it stays open whichever part
            // covers it.
            return std::max(std::min(body, f), -window);
        }
        case Icon::Wings: {
            const V2 q = mirror_x(p, 32);
            float d = sd_circle(p, V2{32, 34}, 4.6f);
            d = std::min(d, sd_taper(q, V2{35, 31}, V2{46.5f, 19}, 3.0f, 1.4f));
            d = std::min(d, sd_taper(q, V2{35, 35}, V2{46, 28}, 2.7f, 1.2f));
            d = std::min(d, sd_taper(q, V2{35, 39}, V2{44, 37}, 2.4f, 1.0f));
            return d;
        }
        case Icon::Gauge: {
            const V2 at{32, 38};
            // The arc lies between radius 14 and 18; the second term cuts it off below y 40, 2
            // under the pivot.
            const float ring = std::max(std::fabs(length(p - at) - 16) - 2.0f, p.y - 40);
            // The needle rests low on the left and swings to the far right when lit.
            const float ang = mixf(kPi * 1.1f, kPi * 1.9f, lit);
            // With lit 0 the tip is near (19.6, 34), with lit 1 near (44.4, 34). The angles
            // between them pass 1.5 pi, which is straight up, so an in-between lit value would
            // show the needle over the top of the dial.
            const V2 tip = at + V2{std::cos(ang), std::sin(ang)} * 13;
            const float needle = sd_taper(p, at, tip, 3.0f, 1.0f);
            return std::min(ring, needle);
        }
        case Icon::TripleChevron: {
            float d = 1e3f;
            for (float y : {13.f, 23.f, 33.f}) d = std::min(d, chevron(p, y, 8, 7, 2.3f));
            return d;
        }
        case Icon::Comet: {
            const float head = sd_circle(p, V2{37, 23}, 7);
            const float tail = sd_taper(p, V2{37, 23}, V2{18, 48}, 6.5f, 1);
            const float tail2 = sd_taper(p, V2{30, 21}, V2{16, 36}, 2.6f, 0.6f);
            const float tail3 = sd_taper(p, V2{42, 29}, V2{33, 50}, 2.4f, 0.6f);
            // Head and main tail melt into one body, while plain min keeps the two side streaks
            // crisp and separate.
            return std::min(smooth_union(head, tail, 1.5f), std::min(tail2, tail3));
        }
    }
    return 1e3f;
}

}  // namespace

// The clamp keeps the table access in range: index 0 draws skin 2 and index 99 draws skin 10. The
// plate goes first because the icon is painted over its face.
void draw_accel_skin(Canvas& c, int frame, int index) {
    const AccelDesign& d = kDesigns[static_cast<std::size_t>(std::clamp(index, 2, 10) - 2)];
    // Odd frames count as lit, so frame 3 looks like frame 1.
    const float lit = frame % 2 ? 1.f : 0.f;
    draw_plate(c, d.look, lit);
    draw_icon(
        c, [&](V2 p) { return icon_sd(d.icon, p, lit); }, d.look.icon_off, d.look.icon_on,
        d.look.glow, lit);
}

}  // namespace velkoran::art
