// Fire-button skins 2 to 10. Frames 0 to 5 show the charge: each design has five charge cells of
// its own kind (ring arcs, bars, pips, a rising fill, rings, petals, battery cells, a pie, a
// ladder) that light one by one; on frame 5 every cell burns, the plate glows and the centre icon
// lights up: ready to fire.
#include <array>
#include <cmath>

#include "assets/art/skins/bounds.h"
#include "assets/art/skins/button_plate.h"
#include "assets/art/skins/skin_draw.h"

namespace velkoran::art {

namespace {

// cell_sd holds the geometry for each kind, with five cells numbered in the order they light.
enum class Cells { Arcs, Bars, Pips, Fill, Rings, Petals, Battery, Pie, Ladder };
// None makes draw_fire_skin skip the icon altogether, as the ladder's chevrons already run through
// the middle.
enum class Centre { Crosshair, Bullet, Star, Drop, Dot, Burst, Terminal, Hub, None };

struct FireDesign {
    ButtonLook look;
    Cells cells;
    Centre centre;
    Color cell_off, cell_on;
};

// Entry 0 is skin 2 and entry 8 is skin 10. After the look, cell kind and centre come the unlit
// and the lit cell colour, in that order.
const std::array<FireDesign, 9> kDesigns{{
    {{Plate::Circle, hex(0xf0d8d8), hex(0x6a3a3a), hex(0x2a0a0e), hex(0x140406), hex(0xd02030),
      hex(0x600810), hex(0x6a3a40), hex(0xffe0d0), hex(0xff3040)},
     Cells::Arcs,
     Centre::Crosshair,
     hex(0x4a1a20),
     hex(0xff5a4a)},
    {{Plate::RoundSquare, hex(0xffd8a0), hex(0x7a4a1a), hex(0x2a1808), hex(0x140a02), hex(0xe07a10),
      hex(0x6a2a04), hex(0x7a5a3a), hex(0xfff0c0), hex(0xff9a20)},
     Cells::Bars,
     Centre::Bullet,
     hex(0x4a3018),
     hex(0xffb030)},
    {{Plate::HexFlat, hex(0xd8f4ff), hex(0x3a6a80), hex(0x08283a), hex(0x04121c), hex(0x10a0d0),
      hex(0x044a6a), hex(0x3a6a7a), hex(0xffffff), hex(0x40e0ff)},
     Cells::Pips,
     Centre::Star,
     hex(0x123a4a),
     hex(0x7af4ff)},
    {{Plate::Shield, hex(0xd8ffd0), hex(0x3a7a3a), hex(0x0a2a12), hex(0x041408), hex(0x30c050),
      hex(0x0a5a1a), hex(0x3a6a44), hex(0xf0fff0), hex(0x50ff70)},
     Cells::Fill,
     Centre::Drop,
     hex(0x143a1c),
     hex(0x5aff7a)},
    {{Plate::Octagon, hex(0xe8d0ff), hex(0x4a2a6a), hex(0x1e0a30), hex(0x0e0418), hex(0x9040e0),
      hex(0x3a106a), hex(0x5a3a7a), hex(0xffffff), hex(0xc060ff)},
     Cells::Rings,
     Centre::Dot,
     hex(0x3a1a5a),
     hex(0xd08aff)},
    {{Plate::Gear, hex(0xfff0b0), hex(0x7a6a20), hex(0x2a2408), hex(0x141004), hex(0xd0b020),
      hex(0x5a4a04), hex(0x6a6040), hex(0xffffff), hex(0xffe040)},
     Cells::Petals,
     Centre::Burst,
     hex(0x4a4018),
     hex(0xfff060)},
    {{Plate::Pill, hex(0xe0ffc0), hex(0x4a6a2a), hex(0x16220a), hex(0x0a1004), hex(0x80c020),
      hex(0x2a4a04), hex(0x5a6a3a), hex(0xf8ffe0), hex(0xb0ff30)},
     Cells::Battery,
     Centre::Terminal,
     hex(0x2a3a14),
     hex(0xc8ff4a)},
    {{Plate::Diamond, hex(0xd0e0ff), hex(0x3a4a8a), hex(0x0a1440), hex(0x040a20), hex(0x3060e0),
      hex(0x0a206a), hex(0x3a4a7a), hex(0xffffff), hex(0x5a9aff)},
     Cells::Pie,
     Centre::Hub,
     hex(0x1a2a5a),
     hex(0x7ab0ff)},
    {{Plate::HexPointy, hex(0xffd0f0), hex(0x8a3a6a), hex(0x2a0a22), hex(0x140410), hex(0xe030a0),
      hex(0x6a0a4a), hex(0x7a3a6a), hex(0xffe0f8), hex(0xff40c0)},
     Cells::Ladder,
     Centre::None,
     hex(0x4a1a3a),
     hex(0xff70d0)},
}};

constexpr V2 kC = kButtonCentre;

// Distance from p to the angular sector centred on `mid` with half-width `half`, at radius r.
float sector(V2 p, float mid, float half, float r) {
    const V2 q = p - kC;
    float a = std::atan2(q.y, q.x) - mid;
    // Wraps the difference into -pi..pi. Arc 4 has its middle at 234 degrees, but atan2 reports
    // that direction as -126; the difference of -360 becomes 0, as it should.
    a = std::remainder(a, 2 * kPi);
    // Turns the angle beyond the sector's edge into a length along the circle of radius r. It is
    // exact at that radius alone, so r should be near the middle of the painted shape.
    return (std::fabs(a) - half) * r;
}

// Cell i (0 lights first) of a design.
float cell_sd(const FireDesign& d, int i, V2 p) {
    const float fi = static_cast<float>(i);
    const float step = 2 * kPi / 5;
    switch (d.cells) {
        case Cells::Arcs: {
            // -pi / 2 is straight up and angles grow clockwise. The half step puts a gap, not a
            // cell, at the top: cell 0 is centred 36 degrees to its right.
            const float mid = -kPi / 2 + (fi + 0.5f) * step;
            // A ring from radius 14.5 to 20.5 cut to the sector. Taking 0.1 radians off both ends
            // leaves about 3.5 pixels between neighbours.
            return std::max(std::fabs(length(p - kC) - 17.5f) - 3.0f,
                            sector(p, mid, step / 2 - 0.1f, 17.5f));
        }
        case Cells::Bars:
            // The centres run from x 17.2 to 46.8, left to right; bars 5.2 wide at a spacing of
            // 7.4 leave gaps of 2.2.
            return sd_box(p, V2{32 + (fi - 2) * 7.4f, 40}, V2{2.6f, 7.5f}, 1.2f);
        case Cells::Pips: {
            // Runs from 1.12 pi to 1.88 pi, evenly about 1.5 pi, so the pips form an arch over the
            // star and light from left to right.
            const float a = kPi * (1.12f + 0.19f * fi);
            return sd_circle(p, V2{32, 40} + V2{std::cos(a), std::sin(a)} * 17.5f, 3.1f);
        }
        case Cells::Fill: {
            // The 1.6 keeps a strip of face visible between rim and fill, whatever the plate's
            // shape.
            const float face = plate_sd(d.look.plate, p) + kRimWidth + 1.6f;
            // Bands count upward from y 49 to y 18.6. A band is 6.6 high at a spacing of 7.6, so a
            // gap of 1 shows between them. The ripple in draw_fire_skin repeats these numbers and
            // must change with them.
            const float yc = 49 - fi * 7.6f;
            return std::max(face, std::fabs(p.y - yc) - 3.3f);
        }
        case Cells::Rings:
            // The radii shrink from 19.5 to 5.9, so the outermost ring lights first and the last
            // one closes round the dot.
            return std::fabs(length(p - kC) - (19.5f - fi * 3.4f)) - 1.15f;
        case Cells::Petals: {
            const float a = -kPi / 2 + fi * step;
            const V2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
            // A triangle with its tip 20.5 from the centre and its base 9.5 from it; side is dir
            // turned by a right angle.
            const std::array<V2, 3> tri{kC + dir * 20.5f, kC + dir * 9.5f + side * 5.2f,
                                        kC + dir * 9.5f - side * 5.2f};
            return sd_polygon(p, tri) - 1.0f;
        }
        case Cells::Battery:
            return sd_box(p, V2{32, 47.5f - fi * 7.1f}, V2{10.5f, 2.6f}, 1.2f);
        case Cells::Pie: {
            const float mid = -kPi / 2 + (fi + 0.5f) * step;
            // Wedges of a disc of radius 15, with the sector measured at radius 10. The hub icon
            // covers the middle where their points meet.
            return std::max(sd_circle(p, kC, 15), sector(p, mid, step / 2 - 0.09f, 10));
        }
        case Cells::Ladder: {
            // Folding x makes one segment a whole chevron. The apex climbs from y 41.5 to y 15.1,
            // so the ladder lights from the bottom up.
            const V2 q{std::fabs(p.x - 32), p.y - (41.5f - fi * 6.6f)};
            return sd_segment(q, V2{0, 0}, V2{9, 5.5f}) - 2.1f;
        }
    }
    return 1e3f;
}

float centre_sd(Centre centre, V2 p) {
    switch (centre) {
        case Centre::Crosshair: {
            float d = std::fabs(length(p - kC) - 7) - 1.4f;
            // Folding both axes lets one tick box stand for two opposite ticks. They reach from
            // 4.8 to 11.2 from the centre and so cross the ring at 7.
            const V2 q{std::fabs(p.x - 32), std::fabs(p.y - 32)};
            d = std::min(d, sd_box(q, V2{0, 8}, V2{1.1f, 3.2f}));
            d = std::min(d, sd_box(q, V2{8, 0}, V2{3.2f, 1.1f}));
            return std::min(d, sd_circle(p, kC, 1.8f));
        }
        case Centre::Bullet:
            return std::min(sd_box(p, V2{32, 25}, V2{4, 4}, 0.8f),
                            sd_taper(p, V2{32, 21}, V2{32, 13}, 4, 0.8f));
        case Centre::Star: {
            const V2 q = p - V2{32, 34};
            const float a = std::atan2(q.y, q.x) + kPi / 2;
            // The absolute cosine peaks five times per turn and also hides its change of sign
            // where the angle wraps. The quarter turn added above points one ray straight up; rays
            // reach radius 9 and the notches 3.8.
            const float k = std::pow(std::fabs(std::cos(2.5f * a)), 4.f);
            return (length(q) - (3.8f + 5.2f * k)) * 0.8f;
        }
        case Centre::Drop:
            return std::min(sd_circle(p, V2{32, 33}, 6.5f),
                            sd_taper(p, V2{32, 33}, V2{32, 20}, 6.5f, 0.6f));
        case Centre::Dot:
            return sd_circle(p, kC, 3.6f);
        case Centre::Burst: {
            const V2 q = p - kC;
            const float a = std::atan2(q.y, q.x);
            return (length(q) - (4.2f + 1.6f * std::cos(8 * a))) * 0.85f;
        }
        case Centre::Terminal:
            return sd_box(p, V2{32, 10.5f}, V2{5.5f, 2.2f}, 1);
        case Centre::Hub:
            return sd_circle(p, kC, 3.4f);
        case Centre::None:
            return 1e3f;
    }
    return 1e3f;
}

}  // namespace

void draw_fire_skin(Canvas& c, int frame, int index) {
    const FireDesign& d = kDesigns[static_cast<std::size_t>(std::clamp(index, 2, 10) - 2)];
    // Frames outside 0 to 5 take the nearest end: -1 shows the empty button and 7 the full one.
    const int charge = std::clamp(frame, 0, 5);
    const bool full = charge == 5;
    const float px = c.px();
    // The plate warms by 0.06 per lit cell, reaching 0.24 at charge 4, then jumps to 1. Even
    // charge 1 gives a faint halo, since draw_plate adds one for a lit value above 0.
    draw_plate(c, d.look, full ? 1.f : 0.06f * static_cast<float>(charge));

    for (int i = 0; i < 5; ++i) {
        const bool on = i < charge;
        auto raw = [&](V2 p) { return cell_sd(d, i, p); };
        // The box is worked out per cell before painting, so points far from the cell skip its
        // geometry. The reach of 5 leaves room for the cell's glow and its dark surround.
        const Bounds b = reach_of(raw, kButtonSkinSize, kButtonSkinSize, 5);
        auto sd = [&](V2 p) { return b.contains(p) ? raw(p) : 1e3f; };
        if (on) {
            c.glow([&](V2 p) {
                return fade(d.cell_on, (full ? 0.7f : 0.5f) * falloff(std::max(sd(p), 0.f), 3.2f));
            });
        }
        // Unlit cells are sunk into the face; lit ones burn with a white centre.
        c.paint([&](V2 p) { return fade(hex(0x000000), 0.5f * cover(sd(p) - 0.8f, px)); });
        c.paint([&](V2 p) {
            const float dist = sd(p);
            const float a = cover(dist, px);
            if (a <= 0) return Color{};
            if (!on) {
                const Color top = shade(d.cell_off, 1.25f);
                // The lighter tone is full from y 11 up and gone from y 41 down, so light seems to
                // come from above.
                return fade(mix(d.cell_off, top, clamp01((32 - p.y) / 30 + 0.3f)), a);
            }
            Color col = mix(d.cell_on, hex(0xffffff), 0.6f * smoothstep(-0.4f, -2.4f, dist));
            return fade(col, a);
        });
    }
    // The fill's surface ripples as it rises.
    if (d.cells == Cells::Fill && charge > 0 && !full) {
        // The upper edge of the highest lit band: at charge 3 that is band 2, centred at y 33.8,
        // and the line lies at 30.5. No line is drawn when the button is empty or full.
        const float top = 49 - static_cast<float>(charge - 1) * 7.6f - 3.3f;
        c.paint([&](V2 p) {
            const float face = plate_sd(d.look.plate, p) + kRimWidth + 1.6f;
            const float wave = top + 0.9f * std::sin(p.x * 0.55f);
            const float line = std::max(face, std::fabs(p.y - wave) - 0.7f);
            return fade(hex(0xe0ffe0), 0.85f * cover(line, px));
        });
    }
    // Painted after the cells because the drop lies over the fill's bands and the hub over the
    // pie. The icon takes no part in the charge: it is off up to frame 4 and lit on frame 5.
    if (d.centre != Centre::None) {
        draw_icon(
            c, [&](V2 p) { return centre_sd(d.centre, p); }, d.look.icon_off, d.look.icon_on,
            d.look.glow, full ? 1.f : 0.f);
    }
}

}  // namespace velkoran::art
