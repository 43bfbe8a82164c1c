/*
 * Paints the two layers that buttons are built from: a shaped metal plate and an icon on its face.
 * plate_sd turns a plate shape into a signed distance, and draw_plate evaluates it per point to
 * stack halo, dark outline, rim and face from back to front. draw_icon does the same for a shape
 * passed in by the caller, and has to run after draw_plate or the face would cover it. Nothing is
 * kept between calls except the constant corner tables.
 */
#include "assets/art/skins/button_plate.h"

#include <array>
#include <cmath>

#include "assets/art/skins/bounds.h"

namespace velkoran::art {

namespace {

// Places N corners on a circle of radius r round the button centre, the first at angle turn in
// radians. With N 6, r 26 and turn 0 the first corner is (58, 32), which leaves the top and bottom
// edges flat.
template <std::size_t N>
std::array<V2, N> regular(float r, float turn) {
    std::array<V2, N> v{};
    for (std::size_t i = 0; i < N; ++i) {
        const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(N);
        v[i] = kButtonCentre + V2{std::cos(a), std::sin(a)} * r;
    }
    return v;
}

// The polygon plates' corners, worked out once.
const std::array<V2, 6> kHexFlat = regular<6>(26, 0);
// The quarter turn puts the first corner at (32, 58), so this hexagon stands on a point.
const std::array<V2, 6> kHexPointy = regular<6>(26, kPi / 2);
// Half of an eighth-turn step, so that flat edges rather than corners face up, down and sideways.
const std::array<V2, 8> kOctagon = regular<8>(27, kPi / 8);
const std::array<V2, 4> kDiamond = regular<4>(25.5f, kPi / 2);
const std::array<V2, 6> kShield{V2{32, 6.5f}, V2{54, 12}, V2{53, 34},
                                V2{32, 57},   V2{11, 34}, V2{10, 12}};

}  // namespace

// The constant subtracted from a polygon's distance grows the outline and rounds its corners, so a
// plate is larger than its corner table: the flat hexagon's 26 becomes 28 at the corners.
float plate_sd(Plate plate, V2 p) {
    const V2 c = kButtonCentre;
    switch (plate) {
        case Plate::Circle:
            return sd_circle(p, c, 27);
        case Plate::RoundSquare:
            return sd_box(p, c, {25, 25}, 8);
        case Plate::HexFlat:
            return sd_polygon(p, kHexFlat) - 2;
        case Plate::HexPointy:
            return sd_polygon(p, kHexPointy) - 2;
        case Plate::Octagon:
            return sd_polygon(p, kOctagon) - 1.5f;
        case Plate::Diamond:
            return sd_polygon(p, kDiamond) - 3.5f;
        case Plate::Shield:
            return sd_polygon(p, kShield) - 2.5f;
        case Plate::Pill:
            return sd_capsule(p, V2{32, 22}, V2{32, 42}, 19);
        case Plate::Gear: {
            const V2 q = p - c;
            const float a = std::atan2(q.y, q.x);
            // cos(10 * a) peaks ten times per turn, giving ten teeth; smoothstep flattens tops and
            // gaps. The radius runs from 24.5 in a gap to 27.3 on a tooth.
            const float teeth = smoothstep(-0.25f, 0.25f, std::cos(10 * a));
            return (length(q) - (24.5f + 2.8f * teeth)) * 0.85f;
        }
    }
    return 1e3f;
}

void draw_plate(Canvas& c, const ButtonLook& look, float lit) {
    const float px = c.px();
    auto outer = [&](V2 p) { return plate_sd(look.plate, p); };
    if (lit > 0) {
        c.glow([&](V2 p) {
            return fade(look.glow, 0.75f * lit * falloff(std::max(outer(p), 0.f), 4.5f));
        });
    }
    // Reaches 1.2 beyond the plate, so a dark line stays visible once the rim is painted over it.
    c.paint([&](V2 p) { return fade(hex(0x05070e), cover(outer(p) - 1.2f, px)); });
    // The rim: metal lit from the top left, with a bright bevel line along its top.
    c.paint([&](V2 p) {
        const float d = outer(p);
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        const V2 q = (p - kButtonCentre) / 28.f;
        // At the top (q.y -1, q.x 0) this clamps to 1, at the bottom to 0; the left side gets 0.75
        // and the right 0.25.
        const float light = clamp01(0.5f - 0.55f * q.y - 0.25f * q.x);
        Color col = mix(look.rim_lo, look.rim_hi, light);
        col = mix(col, hex(0xffffff), 0.45f * cover(std::fabs(d + 0.9f) - 0.35f, px) * light);
        col = mix(col, mix(look.rim_hi, look.glow, 0.6f), lit * 0.35f);
        return fade(col, a);
    });
    // The face sits in the rim, shaded darker at its upper edge as if sunk.
    c.paint([&](V2 p) {
        const float d = outer(p) + kRimWidth;
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        const float r = clamp01(length(p - kButtonCentre) / 24);
        const Color off = mix(look.face_in, look.face_out, r);
        const Color on = mix(look.lit_in, look.lit_out, r);
        Color col = mix(off, on, lit);
        // Strongest at the face's edge and gone 2.2 inside it. The second factor is 1 at y 20 and
        // above and 0 from y 50 down, so the lower edge stays unshaded.
        const float sunk = smoothstep(2.2f, 0, -d) * clamp01(0.6f - (p.y - 32) / 30);
        col = shade(col, 1 - 0.45f * sunk);
        // A soft sheen on the upper half of the face.
        const float sheen = smoothstep(0, -18, p.y - 30) * smoothstep(1.5f, 4, -d);
        col = mix(col, hex(0xffffff), 0.12f * sheen);
        return fade(col, a);
    });
}

void draw_icon(Canvas& c, const Sd& shape, Color off, Color on, Color glow, float lit) {
    const float px = c.px();
    // Beyond this box the icon reads as 1e3f. The reach has to exceed the glow radius of 4 and the
    // shadow's 1.2 offset, or both would be cut off along straight lines.
    const Bounds b = reach_of(shape, 64, 64, 5.5f);
    auto icon = [&](V2 p) { return b.contains(p) ? shape(p) : 1e3f; };
    if (lit > 0) {
        c.glow([&](V2 p) { return fade(glow, 0.8f * lit * falloff(std::max(icon(p), 0.f), 4)); });
    }
    // Sampling 1.2 higher shifts the shape down by 1.2, so the icon painted next leaves a dark lip
    // below it.
    c.paint([&](V2 p) { return fade(hex(0x000000), 0.55f * cover(icon(p - V2{0, 1.2f}), px)); });
    c.paint([&](V2 p) {
        const float d = icon(p);
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        Color col = mix(off, on, lit);
        // Lit: white-hot inside; off: a faint top highlight so the shape still reads.
        col = mix(col, hex(0xffffff), lit * 0.75f * smoothstep(-0.6f, -2.6f, d));
        col = mix(col, hex(0xffffff),
                  (1 - lit) * 0.25f * smoothstep(1.2f, 0, -d) * clamp01((32 - p.y) / 12));
        return fade(col, a);
    });
}

}  // namespace velkoran::art
