// The shop, the inventory and the loot-box opening: the loot box (closed, with its heartbeat
// animation, and opened), the kind emblems on its front, the reward rays, the tile cards, the
// inventory slots, the lock, the selection frame and the page arrows.
#include <array>

#include "assets/art/art_draw.h"

namespace velkoran::art {

namespace {

// ---- Loot box --------------------------------------------------------------------------------
// One chest for every kind: dark violet plates, gold bands, a lock plate in the middle where
// the kind's emblem sits. The closed box lives: frames 0-7 breathe light through the seams,
// 8-9 a thump (the lid jumps, cracks of light), 10-11 a bigger one (the lid pops, beams).

constexpr float kBoxCx = 100;
constexpr float kBodyTop = 86, kBodyBottom = 164, kBodyHalf = 74;
constexpr float kLidTop = 44, kLidHalf = 82;

const Color kPlateDark = hex(0x140f33), kPlateLight = hex(0x3a2c7e);
const Color kGoldLight = hex(0xfff0a8), kGoldMid = hex(0xf2b640), kGoldDark = hex(0x8a5410);
const Color kOutline = hex(0x090616);
const Color kInnerLight = hex(0xc8f6ff);

struct Beat {
    float lid_lift;  // pixels the lid rises
    float seam;      // light through the lid seam, 0..1
    float cracks;    // light through the cracks in the plates, 0..1
    float jolt;      // the whole box jumps up by this much
};

Beat beat_of(int frame) {
    const int f = frame % 12;
    if (f < 8) {
        const float s = 0.5f + 0.5f * std::sin(static_cast<float>(f) / 8 * 2 * kPi - kPi / 2);
        return {0, 0.25f + 0.3f * s, 0, 0};
    }
    if (f == 8) return {3, 0.8f, 0.55f, 2};
    if (f == 9) return {1.5f, 0.6f, 0.35f, 1};
    if (f == 10) return {8, 1.0f, 1.0f, 3};
    return {4, 0.85f, 0.7f, 1.5f};
}

// Most of a piece's passes touch only its own rectangle: the rest of the canvas is skipped.
bool outside(V2 p, float left, float top, float right, float bottom) {
    return p.x < left || p.x > right || p.y < top || p.y > bottom;
}

// Gold: a bright band along the top of each piece, a dark lip at the bottom.
Color gold(float t) {
    return t < 0.45f ? mix(kGoldLight, kGoldMid, t / 0.45f)
                     : mix(kGoldMid, kGoldDark, (t - 0.45f) / 0.55f);
}

float body_sd(V2 p, float jolt) {
    return sd_box(p, V2{kBoxCx, (kBodyTop + kBodyBottom) / 2 - jolt},
                  V2{kBodyHalf, (kBodyBottom - kBodyTop) / 2}, 7);
}

float lid_sd(V2 p, float lift) {
    // A barrel-top lid: a box with its upper edge bowed.
    const float top = kLidTop - lift;
    const float bottom = kBodyTop + 4 - lift;
    const float u = (p.x - kBoxCx) / kLidHalf;
    const float bow = 10 * (1 - u * u);
    const float dy = std::max(top + 10 - bow - p.y, p.y - bottom);
    const float dx = std::fabs(p.x - kBoxCx) - kLidHalf;
    const float out = length(V2{std::max(dx, 0.f), std::max(dy, 0.f)});
    return out + std::min(std::max(dx, dy), 0.f) - 0.5f;
}

void draw_shadow(Canvas& c, float jolt) {
    c.paint([&](V2 p) {
        if (std::fabs(p.y - kBodyBottom - 6) > 14) return Color{};
        const float d = sd_ellipse(p, V2{kBoxCx, kBodyBottom + 6}, V2{kBodyHalf + 10 - jolt, 9});
        return fade(hex(0x000000), 0.45f * smoothstep(4, -4, d));
    });
}

// The body: plates, gold corner bands, rivets, the lock plate; `cracks` lights the seams of
// the plates from inside.
void draw_body(Canvas& c, float jolt, float cracks) {
    auto body = [&](V2 p) { return body_sd(p, jolt); };
    const float top = kBodyTop - jolt, bottom = kBodyBottom - jolt;
    auto off_body = [&](V2 p) {
        return outside(p, kBoxCx - kBodyHalf - 4, top - 4, kBoxCx + kBodyHalf + 4, bottom + 4);
    };
    c.paint([&](V2 p) {
        if (off_body(p)) return Color{};
        return fade(kOutline, cover(body(p) - 2.0f, c.px()));
    });
    c.paint([&](V2 p) {
        if (off_body(p)) return Color{};
        const float d = body(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float ty = clamp01((p.y - top) / (bottom - top));
        const float tx = (p.x - kBoxCx) / kBodyHalf;
        Color col = mix(kPlateLight, kPlateDark, smoothstep(0, 1, ty));
        col = shade(col, 1.1f - 0.25f * tx);
        // Plank seams across the plates.
        for (float sy : {top + 26, top + 52}) {
            const float s = std::fabs(p.y - sy);
            col = mix(col, hex(0x0c0824), 0.7f * cover(s - 0.8f, c.px()));
            col = mix(col, hex(0x5a48b0), 0.5f * cover(std::fabs(p.y - sy - 1.6f) - 0.5f, c.px()));
        }
        col = shade(col, 1 - 0.3f * smoothstep(3, 0, -d));
        return fade(col, a);
    });
    // Light through the cracks: jagged lines that open when the box thumps.
    if (cracks > 0) {
        const std::array<V2, 5> left{V2{44, top + 10}, V2{52, top + 24}, V2{47, top + 38},
                                     V2{56, top + 54}, V2{51, top + 70}};
        const std::array<V2, 5> right{V2{152, top + 8}, V2{146, top + 22}, V2{154, top + 36},
                                      V2{145, top + 50}, V2{150, top + 66}};
        auto crack = [&](V2 p) {
            const auto& line = p.x < kBoxCx ? left : right;
            float d = 1e9f;
            for (std::size_t i = 0; i + 1 < line.size(); ++i)
                d = std::min(d, sd_segment(p, line[i], line[i + 1]));
            return d;
        };
        c.glow([&](V2 p) {
            // The cracks run down the plates some 50 px either side of the middle.
            if (std::fabs(std::fabs(p.x - kBoxCx) - 50) > 14 || body(p) > 0) return Color{};
            const float d = crack(p);
            return fade(kInnerLight,
                        cracks * (0.9f * cover(d - 0.9f, c.px()) + 0.5f * falloff(d, 6)));
        });
    }
    // Gold corner bands and the bottom band.
    auto band = [&](V2 p) {
        const float side =
            sd_box(V2{std::fabs(p.x - kBoxCx), p.y}, V2{kBodyHalf - 7, (top + bottom) / 2},
                   V2{8, (bottom - top) / 2}, 4);
        const float foot = sd_box(p, V2{kBoxCx, bottom - 5}, V2{kBodyHalf, 5}, 4);
        return std::max(std::min(side, foot), body(p));
    };
    c.paint([&](V2 p) {
        if (off_body(p)) return Color{};
        const float d = band(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = gold(clamp01((p.y - top) / (bottom - top)) * 0.8f + 0.1f);
        col = mix(col, kGoldLight, 0.5f * smoothstep(1.8f, 0, std::fabs(d + 2.2f)));
        col = shade(col, 1 - 0.35f * smoothstep(1.5f, 0, -d));
        return fade(col, a);
    });
    // Rivets down the bands.
    c.paint([&](V2 p) {
        if (std::fabs(std::fabs(p.x - kBoxCx) - kBodyHalf + 7) > 4 || off_body(p)) return Color{};
        const V2 q{std::fabs(p.x - kBoxCx), p.y};
        float d = 1e9f;
        for (float ry : {top + 14, top + 40, top + 64})
            d = std::min(d, sd_circle(q, V2{kBodyHalf - 7, ry}, 2.4f));
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float lit = clamp01(0.5f - (p.y - top) * 0.0f - d * 0.2f);
        return fade(mix(kGoldDark, kGoldLight, lit), a);
    });
    // The lock plate, where the kind's emblem goes.
    const V2 plate_c{kBoxCx, top + 38};
    auto off_plate = [&](V2 p) {
        return outside(p, plate_c.x - 32, plate_c.y - 32, plate_c.x + 32, plate_c.y + 32);
    };
    c.paint([&](V2 p) {
        if (off_plate(p)) return Color{};
        const float d = sd_box(p, plate_c, V2{28, 28}, 10);
        return fade(kOutline, cover(d - 1.5f, c.px()));
    });
    c.paint([&](V2 p) {
        if (off_plate(p)) return Color{};
        const float d = sd_box(p, plate_c, V2{28, 28}, 10);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - plate_c.y + 28) / 56);
        Color col = gold(t * 0.9f);
        // A recessed well for the emblem.
        const float well = sd_circle(p, plate_c, 24);
        col = mix(col, mix(hex(0x0e0a26), hex(0x241a52), t), cover(well, c.px()));
        col = mix(col, kGoldLight, 0.6f * cover(std::fabs(well) - 0.6f, c.px()) * (1 - t));
        return fade(col, a);
    });
}

// The lid, lifted by `lift`; the seam below it lets out `seam` of the light inside.
void draw_lid(Canvas& c, float lift, float seam, float jolt) {
    auto lid = [&](V2 p) { return lid_sd(p + V2{0, jolt}, lift); };
    const float gap_y = kBodyTop - jolt;
    auto off_lid = [&](V2 p) {
        return outside(p, kBoxCx - kLidHalf - 4, kLidTop - lift - jolt - 4, kBoxCx + kLidHalf + 4,
                       kBodyTop + 8 - lift - jolt);
    };
    // Light pouring out of the seam, wider as the lid rises.
    c.glow([&](V2 p) {
        const float spread = 3 + lift * 1.4f;
        const float dy = p.y - (gap_y - lift * 0.5f);
        const float dx = std::fabs(p.x - kBoxCx) - kBodyHalf + 6;
        const float strip = std::max(std::fabs(dy) - spread * 0.5f, dx);
        if (strip > 10 + lift * 2) return Color{};
        const float beam = lift > 2 ? falloff(std::max(strip, 0.f), 10 + lift * 2) : 0;
        return fade(kInnerLight, seam * (0.55f * falloff(std::max(strip, 0.f), 7) + 0.5f * beam));
    });
    c.paint([&](V2 p) {
        if (off_lid(p)) return Color{};
        return fade(kOutline, cover(lid(p) - 2.0f, c.px()));
    });
    c.paint([&](V2 p) {
        if (off_lid(p)) return Color{};
        const float d = lid(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float top = kLidTop - lift - jolt;
        const float ty = clamp01((p.y - top) / (kBodyTop + 4 - top));
        const float tx = (p.x - kBoxCx) / kLidHalf;
        Color col = mix(hex(0x5040a0), kPlateDark, smoothstep(0, 1, ty));
        col = shade(col, 1.15f - 0.3f * tx);
        // The curved top catches a soft highlight.
        col = mix(col, hex(0x9c8cf0), 0.45f * smoothstep(0.35f, 0, ty) * (1 - std::fabs(tx)));
        col = shade(col, 1 - 0.3f * smoothstep(3, 0, -d));
        return fade(col, a);
    });
    // Gold bands over the lid: two straps and the rim.
    c.paint([&](V2 p) {
        if (off_lid(p)) return Color{};
        const V2 q = p + V2{0, jolt};
        const float d0 = lid_sd(q, lift);
        const float strap = std::fabs(std::fabs(p.x - kBoxCx) - 40) - 7;
        const float rim = (kBodyTop + 4 - lift) - q.y - 7;
        const float d = std::max(std::min(strap, rim), d0);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float top = kLidTop - lift;
        Color col = gold(clamp01((q.y - top) / (kBodyTop - top)) * 0.85f);
        col = mix(col, kGoldLight, 0.5f * smoothstep(1.6f, 0, std::fabs(d + 2)));
        col = shade(col, 1 - 0.35f * smoothstep(1.5f, 0, -d));
        return fade(col, a);
    });
}

// A four-point glint, the sign of something precious.
void draw_glint(Canvas& c, V2 at, float size, float strength) {
    c.glow([&](V2 p) {
        const V2 d = p - at;
        if (std::fabs(d.x) > size * 1.2f || std::fabs(d.y) > size * 1.2f) return Color{};
        const float ax = std::fabs(d.x), ay = std::fabs(d.y);
        const float star = std::min(ax * 6 + ay, ay * 6 + ax) / size;
        const float core = length(d) / (size * 0.35f);
        return fade(hex(0xffffff), strength * (falloff(star, 1.0f) + 0.6f * falloff(core, 1.0f)));
    });
}

}  // namespace

void draw_loot_box(Canvas& c, int frame) {
    const Beat b = beat_of(frame);
    draw_shadow(c, b.jolt);
    // A halo of the light inside, stronger as the box beats.
    c.glow([&](V2 p) {
        const float d = sd_box(p, V2{kBoxCx, 104 - b.jolt}, V2{kBodyHalf, 50}, 20);
        if (d > 18) return Color{};
        return fade(hex(0x7a5cff), (0.12f + 0.3f * b.seam) * falloff(std::max(d, 0.f), 18));
    });
    draw_body(c, b.jolt, b.cracks);
    draw_lid(c, b.lid_lift, b.seam, b.jolt);
    // In the calm frames a glint runs along the lid's gold rim.
    const int f = frame % 12;
    if (f < 8) {
        const float t = static_cast<float>(f) / 7;
        const float gx = kBoxCx - 64 + 128 * t;
        draw_glint(c, V2{gx, kBodyTop - 3}, 9, 0.7f * std::sin(t * kPi));
    } else {
        draw_glint(c, V2{kBoxCx + 58, kLidTop + 4 - b.lid_lift}, 12, 0.8f);
    }
}

void draw_loot_box_open(Canvas& c, int) {
    // The lid thrown back behind the box, the light of the reward pouring up out of it.
    draw_shadow(c, 0);
    // The lid, thrown open: it stands up behind the box, its inside towards us.
    auto lid = [](V2 p) {
        const float t = clamp01((kBodyTop - p.y) / 52);
        const float half = kLidHalf - 10 - 8 * t;  // a little narrower as it leans away
        const float dx = std::fabs(p.x - kBoxCx) - half;
        const float dy = std::fabs(p.y - (kBodyTop - 24)) - 26;
        return std::max(dx, dy);
    };
    c.paint([&](V2 p) { return fade(kOutline, cover(lid(p) - 2, c.px())); });
    c.paint([&](V2 p) {
        const float d = lid(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float ty = clamp01((p.y - (kBodyTop - 50)) / 50);
        Color col = mix(hex(0x120c30), hex(0x2e2270), ty);
        const float strap = std::fabs(std::fabs(p.x - kBoxCx) - 36 + 4 * (1 - ty)) - 6;
        col = mix(col, gold(0.35f + 0.4f * ty), cover(strap, c.px()));
        col = mix(col, gold(0.2f), cover(-d - 5, c.px()) < 1 ? 1 - cover(-d - 5, c.px()) : 0);
        return fade(col, a);
    });
    draw_body(c, 0, 0.35f);
    // The open mouth: the rim of the body, glowing from inside.
    c.paint([&](V2 p) {
        const float d = sd_box(p, V2{kBoxCx, kBodyTop + 2}, V2{kBodyHalf - 2, 6}, 5);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        return fade(mix(hex(0xfffbe8), hex(0xffd36a), clamp01((p.y - kBodyTop + 4) / 12)), a);
    });
    c.paint([&](V2 p) {
        const float d = sd_box(p, V2{kBoxCx, kBodyTop - 2}, V2{kBodyHalf + 2, 3}, 3);
        return fade(gold(0.3f), cover(d, c.px()));
    });
    c.glow([&](V2 p) {
        // The column of light: widest at the mouth of the box, fading as it rises.
        const float t = clamp01((kBodyTop + 6 - p.y) / 86);
        const float half = kBodyHalf - 8 + 26 * t;
        const float dx = std::fabs(p.x - kBoxCx) - half;
        const float a = p.y > kBodyTop + 6 ? 0 : (1 - t) * smoothstep(6, -10, dx);
        return fade(hex(0xfff4c8), 0.5f * a * a);
    });
    draw_glint(c, V2{kBoxCx - 50, kBodyTop - 10}, 12, 0.9f);
    draw_glint(c, V2{kBoxCx + 42, kBodyTop - 30}, 9, 0.7f);
    draw_glint(c, V2{kBoxCx + 8, kBodyTop - 58}, 7, 0.6f);
}

// ---- Emblems ---------------------------------------------------------------------------------
// Frame by kind: 0 Random, 1 Ship, 2 Blaster, 3 Button, 4 the free box (a video to watch).

namespace {

struct EmblemLook {
    Color ring, deep;
};
constexpr std::array<EmblemLook, 5> kEmblems{
    EmblemLook{hex(0xe060ff), hex(0x4a1070)}, EmblemLook{hex(0x4aa0ff), hex(0x0c2c70)},
    EmblemLook{hex(0xff8a2a), hex(0x6a1a06)}, EmblemLook{hex(0x3ee08a), hex(0x0a4a2a)},
    EmblemLook{hex(0xffd24a), hex(0x6a4204)}};

float glyph_random(V2 p) {
    // A question mark: the hook as a chain of strokes, then the dot.
    const std::array<V2, 9> hook{V2{16.5f, 18},    V2{17.5f, 13.5f}, V2{21, 10.5f},
                                 V2{26, 10.2f},    V2{30.5f, 12.8f}, V2{31.5f, 17.5f},
                                 V2{28.5f, 21.5f}, V2{24, 24.5f},    V2{24, 29}};
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < hook.size(); ++i)
        d = std::min(d, sd_segment(p, hook[i], hook[i + 1]));
    return std::min(d - 2.8f, sd_circle(p, V2{24, 36}, 3.1f));
}

float glyph_ship(V2 p) {
    const std::array<V2, 7> ship{V2{24, 8},  V2{28.5f, 24}, V2{38, 33}, V2{37, 37},
                                 V2{24, 33}, V2{11, 37},    V2{10, 33}};
    const std::array<V2, 3> left{V2{24, 8}, V2{10, 33}, V2{24, 33}};
    const float body = sd_polygon(p, ship);
    const float mirror = sd_polygon(mirror_x(p, 24), left);
    return std::min(body, mirror) - 0.6f;
}

float glyph_blaster(V2 p) {
    // Three bolts, the middle one longest.
    float d = sd_capsule(p, V2{24, 9}, V2{24, 38}, 3.4f);
    d = std::min(d, sd_capsule(p, V2{14.5f, 18}, V2{14.5f, 34}, 2.4f));
    return std::min(d, sd_capsule(p, V2{33.5f, 18}, V2{33.5f, 34}, 2.4f));
}

float glyph_button(V2 p) {
    // A round push button in its ring.
    const float ring = std::fabs(sd_circle(p, V2{24, 24}, 12.5f)) - 2.2f;
    return std::min(ring, sd_circle(p, V2{24, 24}, 7));
}

float glyph_free(V2 p) {
    const std::array<V2, 3> play{V2{19, 13}, V2{35, 24}, V2{19, 35}};
    return sd_polygon(p, play) - 1.5f;
}

}  // namespace

void draw_box_emblem(Canvas& c, int frame) {
    const auto k = static_cast<std::size_t>(std::clamp(frame, 0, 4));
    const EmblemLook look = kEmblems[k];
    const V2 o{24, 24};
    c.glow([&](V2 p) { return fade(look.ring, 0.5f * falloff(length(p - o), 24)); });
    c.paint([&](V2 p) { return fade(kOutline, cover(sd_circle(p, o, 21), c.px())); });
    c.paint([&](V2 p) {
        const float d = sd_circle(p, o, 19.5f);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // A cut gem: lit from the upper left, facets as soft bands.
        const V2 q = p - o;
        const float lam = clamp01(0.55f - 0.03f * (q.x + q.y));
        Color col = mix(look.deep, look.ring, lam);
        const float rim = std::fabs(d + 2.2f);
        col = mix(col, shade(look.ring, 1.35f), 0.8f * cover(rim - 0.9f, c.px()));
        col = mix(col, hex(0xffffff), 0.35f * falloff(length(q - V2{-7, -8}), 9));
        return fade(col, a);
    });
    auto glyph = [&](V2 p) {
        switch (k) {
            case 0:
                return glyph_random(p);
            case 1:
                return glyph_ship(p);
            case 2:
                return glyph_blaster(p);
            case 3:
                return glyph_button(p);
            default:
                return glyph_free(p);
        }
    };
    c.paint([&](V2 p) {
        return fade(look.deep, 0.85f * cover(glyph(p + V2{0, -1.2f}) - 1.2f, c.px()));
    });
    c.paint([&](V2 p) {
        const float d = glyph(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        return fade(mix(hex(0xffffff), shade(look.ring, 1.4f), clamp01((p.y - 10) / 40)), a);
    });
}

// ---- The reward ------------------------------------------------------------------------------

void draw_loot_rays(Canvas& c, int) {
    const V2 o{128, 128};
    constexpr int kRays = 14;
    c.glow([&](V2 p) {
        const V2 q = p - o;
        const float r = length(q);
        if (r < 1) return fade(hex(0xfff2c0), 1);
        const float ang = std::atan2(q.y, q.x) * kRays / 2;
        const float ray = std::pow(std::fabs(std::cos(ang)), 10.f);
        const float fall = falloff(r, 126);
        Color col = mix(hex(0xfff6d0), hex(0xffb43a), smoothstep(20, 120, r));
        return fade(col, 0.75f * ray * fall + 0.6f * falloff(r, 56));
    });
}

// ---- Tile cards ------------------------------------------------------------------------------
// A glass panel with a steel rim, for the shop's and the inventory's box tiles. The game tints
// it with the kind's colour.

namespace {

void draw_card(Canvas& c, float w, float h) {
    const V2 centre{w / 2, h / 2}, half{w / 2 - 3, h / 2 - 3};
    auto card = [&](V2 p) { return sd_box(p, centre, half, 16); };
    c.glow([&](V2 p) { return fade(hex(0x4a78ff), 0.25f * falloff(std::max(card(p), 0.f), 4)); });
    c.paint([&](V2 p) {
        const float d = card(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float ty = clamp01(p.y / h);
        Color col = mix(hex(0x1e2c62), hex(0x0a1030), smoothstep(0, 1, ty));
        // A faint diagonal sheen across the glass.
        const float sheen = std::fabs((p.x - p.y * 0.6f) - w * 0.25f);
        col = mix(col, hex(0x3c5cc0), 0.18f * falloff(sheen, 30));
        // The rim: bright steel at the top, darker below, with a thin inner line.
        const float rim = cover(d + 2.5f, c.px());
        col = mix(col, mix(hex(0xd8e6ff), hex(0x5070c0), ty), 1 - rim);
        col = mix(col, hex(0x8aa8ff), 0.35f * cover(std::fabs(d + 5) - 0.5f, c.px()));
        return fade(col, a * mixf(0.96f, 0.88f, rim));
    });
}

}  // namespace

void draw_shop_card(Canvas& c, int) {
    draw_card(c, 212, 184);
}

void draw_shop_card_wide(Canvas& c, int) {
    draw_card(c, 320, 184);
}

void draw_inventory_card(Canvas& c, int) {
    draw_card(c, 208, 156);
}

// ---- Inventory slots -------------------------------------------------------------------------

namespace {

constexpr V2 kSlotC{32, 32}, kSlotHalf{30, 30};

}  // namespace

void draw_slot_back(Canvas& c, int) {
    c.paint([&](V2 p) {
        const float d = sd_box(p, kSlotC, kSlotHalf, 10);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float ty = clamp01(p.y / 64);
        Color col = mix(hex(0x26386e), hex(0x0e1636), ty);
        col = mix(col, hex(0x6c8ae0), 1 - cover(d + 2, c.px()));
        // A soft spotlight in the middle, so the skin stands on something.
        col = mix(col, hex(0x3a56a8), 0.5f * falloff(length(p - V2{32, 38}), 26));
        return fade(col, a);
    });
}

// Frame 1 is the lock the inventory shows; frame 0 the same lock, dimmer.
void draw_slot_locked(Canvas& c, int frame) {
    const float k = frame == 1 ? 1.0f : 0.7f;
    c.paint([&](V2 p) {
        const float d = sd_box(p, kSlotC, kSlotHalf, 10);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = mix(hex(0x161c32), hex(0x0a0e1c), clamp01(p.y / 64));
        // Hatching: the slot is closed.
        const float hatch = std::fabs(std::fmod(p.x + p.y + 64, 8.f) - 4);
        col = mix(col, hex(0x222a48), 0.6f * cover(hatch - 1, c.px()));
        col = mix(col, hex(0x3a4468), 1 - cover(d + 2, c.px()));
        return fade(shade(col, k), a * 0.95f);
    });
    // The padlock: a steel shackle over a brass body with a keyhole.
    auto shackle = [](V2 p) {
        const float ring = std::fabs(sd_circle(p, V2{32, 28}, 8)) - 2.4f;
        const float lower = 28 - p.y;  // keep only the upper half and the legs
        const float legs =
            std::max(std::fabs(std::fabs(p.x - 32) - 8) - 2.4f, std::fabs(p.y - 31) - 3);
        return std::min(std::max(ring, -lower), legs);
    };
    auto lock_body = [](V2 p) { return sd_box(p, V2{32, 40}, V2{13, 10}, 3.5f); };
    c.paint([&](V2 p) {
        const float d = std::min(shackle(p), lock_body(p));
        return fade(hex(0x05060c), 0.9f * cover(d - 1.4f, c.px()));
    });
    c.paint([&](V2 p) {
        const float d = shackle(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float lit = clamp01(0.6f - (p.x - 32) * 0.05f);
        return fade(shade(mix(hex(0x5a6480), hex(0xdce4f4), lit), k), a);
    });
    c.paint([&](V2 p) {
        const float d = lock_body(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float ty = clamp01((p.y - 30) / 20);
        Color col = gold(0.15f + 0.75f * ty);
        col = shade(col, 1 - 0.3f * smoothstep(1.5f, 0, -d));
        const float hole = std::min(sd_circle(p, V2{32, 38.5f}, 2.6f),
                                    sd_box(p, V2{32, 43}, V2{1.2f, 3.5f}, 0.6f));
        col = mix(col, hex(0x2a1804), cover(hole, c.px()));
        return fade(shade(col, k), a);
    });
}

// Frame 1 is the selection frame the inventory shows: gold with a glow, corners marked.
void draw_slot_selected(Canvas& c, int frame) {
    const float k = frame == 1 ? 1.0f : 0.6f;
    auto ring = [](V2 p) { return std::fabs(sd_box(p, kSlotC, V2{29, 29}, 10)) - 1.6f; };
    c.glow([&](V2 p) {
        const float d = sd_box(p, kSlotC, V2{29, 29}, 10);
        return fade(hex(0xffc040), k * 0.55f * (d < 0 ? falloff(-d, 7) : falloff(d, 2.5f)));
    });
    c.paint([&](V2 p) {
        const float d = ring(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        return fade(mix(hex(0xfff4b0), hex(0xe09a20), clamp01(p.y / 64)), a * k);
    });
    // Corner brackets, a touch outside the ring.
    c.paint([&](V2 p) {
        const V2 q{std::fabs(p.x - 32), std::fabs(p.y - 32)};
        const float h = sd_box(q, V2{24, 29.6f}, V2{5, 1.3f}, 1.2f);
        const float v = sd_box(q, V2{29.6f, 24}, V2{1.3f, 5}, 1.2f);
        return fade(hex(0xffffff), k * cover(std::min(h, v), c.px()));
    });
}

// ---- Page arrows -----------------------------------------------------------------------------
// Frame 0 points left (the first page), frame 1 right (the second).

void draw_page_arrow(Canvas& c, int frame) {
    const bool right = frame == 1;
    auto button = [](V2 p) { return sd_box(p, V2{36, 32}, V2{33, 28}, 14); };
    auto flip = [&](V2 p) { return right ? p : V2{72 - p.x, p.y}; };
    auto chevron = [&](V2 p) {
        const V2 q = flip(p);
        return std::min(sd_segment(q, V2{29, 19}, V2{43, 32}),
                        sd_segment(q, V2{43, 32}, V2{29, 45})) -
               3.6f;
    };
    c.glow([&](V2 p) { return fade(hex(0x3ad0ff), 0.3f * falloff(std::max(button(p), 0.f), 5)); });
    c.paint([&](V2 p) {
        const float d = button(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = mix(hex(0x24407e), hex(0x0c1838), clamp01(p.y / 64));
        col = mix(col, mix(hex(0xbfefff), hex(0x2a88c8), clamp01(p.y / 64)),
                  1 - cover(d + 2.2f, c.px()));
        return fade(col, a);
    });
    c.paint([&](V2 p) {
        return fade(hex(0x06122a), 0.8f * cover(chevron(p + V2{0, -1.5f}) - 1, c.px()));
    });
    c.paint([&](V2 p) {
        const float d = chevron(p);
        return fade(mix(hex(0xffffff), hex(0x8ae4ff), clamp01((p.y - 18) / 28)), cover(d, c.px()));
    });
}

}  // namespace velkoran::art
