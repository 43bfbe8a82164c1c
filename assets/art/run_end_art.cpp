// The end of a run and the flight HUD: the flight screen's buttons, the pause and end panels,
// the life and speed bars and the diamond strip.
#include <array>

#include "assets/art/art_draw.h"

namespace velkoran::art {

namespace {

// ---- boton_p -------------------------------------------------------------------------------

constexpr V2 kBtnC{36, 36};
constexpr float kBtnR = 31;      // outer edge of the bezel
constexpr float kBtnFaceR = 26;  // the coloured face inside it

// Each role has its own colour: pause and resume the ship's blue, the level list violet,
// restart orange, next level green.
constexpr std::array<std::uint32_t, 5> kBtnColor{0x2f7dff, 0x2f7dff, 0x7a4dff, 0xff7a1e, 0x22c45e};

float sd_btn_symbol(V2 p, int frame) {
    const V2 q = p - kBtnC;
    switch (frame) {
        case 0:  // pause: two bars
            return std::min(sd_box(q, {-6.5f, 0}, {3.6f, 11.5f}, 1.6f),
                            sd_box(q, {6.5f, 0}, {3.6f, 11.5f}, 1.6f));
        case 1: {  // resume: a play triangle, nudged right so it looks centred
            const std::array<V2, 3> tri{V2{-7.5f, -12}, V2{12.5f, 0}, V2{-7.5f, 12}};
            return sd_polygon(q, tri) - 1.8f;
        }
        case 2: {  // level list: three rows, each a dot and a line
            float d = 1e9f;
            for (float y : {-9.5f, 0.f, 9.5f}) {
                d = std::min(d, sd_circle(q, {-10.5f, y}, 2.9f));
                d = std::min(d, sd_box(q, {4, y}, {8.5f, 2.5f}, 2.4f));
            }
            return d;
        }
        case 3: {  // restart: an open ring with an arrowhead at its end
            const float r = length(q);
            float ring = std::fabs(r - 11.5f) - 2.7f;
            // Open the ring over the upper right, where the arrow head sits.
            const float ang = std::atan2(q.y, q.x);  // y down: -pi/2 is straight up
            const bool gap = ang > -1.45f && ang < -0.35f;
            if (gap) ring = std::max(ring, 3.f);
            const V2 tip_base{11.5f * std::cos(-0.35f), 11.5f * std::sin(-0.35f)};
            const V2 dir{-std::sin(-0.35f), std::cos(-0.35f)};  // along the ring, clockwise
            const V2 side{std::cos(-0.35f), std::sin(-0.35f)};
            const std::array<V2, 3> head{tip_base + side * 7.f, tip_base - side * 7.f,
                                         tip_base - dir * 8.f};
            return std::min(ring, sd_polygon(q, head) - 0.6f);
        }
        default: {  // next level: play triangle and a bar
            const std::array<V2, 3> tri{V2{-11, -12}, V2{7, 0}, V2{-11, 12}};
            return std::min(sd_polygon(q, tri) - 1.6f, sd_box(q, {10.5f, 0}, {2.8f, 12}, 1.4f));
        }
    }
}

}  // namespace

void draw_boton_p(Canvas& c, int frame) {
    const Color base = hex(kBtnColor[static_cast<std::size_t>(frame % 5)]);
    auto disc = [](V2 p, float r) { return sd_circle(p, kBtnC, r); };
    // A soft glow of the button's colour lifts it off any part of the sky.
    c.glow([&](V2 p) {
        const float d = disc(p, kBtnR);
        return fade(base, d > 0 ? 0.45f * falloff(d, 4.5f) : 0);
    });
    // Navy outline, as round the ship.
    c.paint([&](V2 p) { return fade(hex(0x111a38), cover(disc(p, kBtnR + 1.2f), c.px())); });
    // Bezel: brushed metal, lit from the top left.
    c.paint([&](V2 p) {
        const float a = cover(disc(p, kBtnR), c.px());
        if (a <= 0) return Color{};
        const V2 n = normalize(p - kBtnC);
        const float lam = clamp01(0.5f - 0.5f * (n.x * 0.55f + n.y * 0.85f));
        Color col = mix(hex(0x56607a), hex(0xf2f5fb), lam);
        return fade(col, a);
    });
    // A dark groove between bezel and face.
    c.paint([&](V2 p) { return fade(hex(0x141a2e), cover(disc(p, kBtnFaceR + 1.4f), c.px())); });
    // The face: a lit dome of the role's colour.
    c.paint([&](V2 p) {
        const float d = disc(p, kBtnFaceR);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = (p - kBtnC) / kBtnFaceR;
        const float lam = clamp01(0.62f - 0.45f * q.y - 0.2f * q.x);
        Color col = mix(shade(base, 0.45f), mix(base, hex(0xffffff), 0.25f), lam);
        // The rim of the face darkens, so it reads as a dome.
        col = shade(col, 1 - 0.3f * smoothstep(-5, 0, d));
        return fade(col, a);
    });
    // Gloss over the top half of the face.
    c.paint([&](V2 p) {
        const float face = disc(p, kBtnFaceR - 1.5f);
        const float gloss = sd_ellipse(p, kBtnC + V2{0, -11}, {19, 11});
        const float a = cover(std::max(face, gloss), c.px());
        const float t = clamp01((p.y - (kBtnC.y - 22)) / 20);
        return fade(hex(0xffffff), a * 0.32f * (1 - t));
    });
    // The symbol: white, with a soft shadow under it.
    c.paint([&](V2 p) {
        const float d = sd_btn_symbol(p - V2{0, 1.8f}, frame);
        return fade(hex(0x081030), 0.55f * cover(d - 0.8f, c.px() * 3));
    });
    c.paint([&](V2 p) {
        const float d = sd_btn_symbol(p, frame);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = mix(hex(0xffffff), hex(0xd8e2f4), smoothstep(kBtnC.y - 12, kBtnC.y + 12, p.y));
        return fade(col, a);
    });
}

// ---- panels --------------------------------------------------------------------------------

namespace {

struct PanelLook {
    V2 centre, half;
    float round;
    Color border_top, border_bottom, glow;
};

// A glass panel: glow, a bright bevelled border and a deep blue body with a sheen.
void panel(Canvas& c, const PanelLook& k) {
    auto sd = [&](V2 p) { return sd_box(p, k.centre, k.half, k.round); };
    const float top = k.centre.y - k.half.y, height = 2 * k.half.y;
    c.glow([&](V2 p) {
        const float d = sd(p);
        return fade(k.glow, d > 0 ? 0.5f * falloff(d, 4) : 0);
    });
    c.paint([&](V2 p) { return fade(hex(0x0a0f24), cover(sd(p) - 1, c.px())); });
    c.paint([&](V2 p) {
        const float d = sd(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - top) / height);
        Color border = mix(k.border_top, k.border_bottom, t);
        border =
            mix(border, hex(0xffffff), 0.5f * smoothstep(1.2f, 0, std::fabs(d + 0.9f)) * (1 - t));
        Color body = mix(hex(0x1d2c66), hex(0x0b1234), smoothstep(0, 1, t));
        // A broad diagonal sheen across the glass.
        const float sheen = std::fabs((p.x - k.centre.x) * 0.35f + (p.y - top) - height * 0.28f);
        body = mix(body, hex(0x3b56a8), 0.35f * smoothstep(height * 0.16f, 0, sheen));
        // The body stands 3 px inside the border.
        Color col = mix(border, body, cover(d + 3.2f, c.px()));
        // An inner shadow under the border.
        col = shade(col, 1 - 0.35f * smoothstep(6, 3.2f, -d) * cover(d + 3.2f, c.px()));
        return fade(col, a);
    });
}

// A thin gold rule with pointed ends, between two parts of a panel.
void rule(Canvas& c, V2 a, V2 b) {
    c.paint([&](V2 p) {
        const float len = length(b - a);
        const float t = clamp01(dot(p - a, b - a) / (len * len));
        const float w = 1.3f * std::sin(t * kPi);
        const float d = sd_segment(p, a, b) - w;
        return fade(mix(hex(0xffe9a0), hex(0xd89a2a), std::fabs(t - 0.5f) * 2), cover(d, c.px()));
    });
}

}  // namespace

void draw_pause_panel(Canvas& c, int) {
    // 320 x 132, origin (160, 40): the level line is drawn at the origin, the text 64 lower.
    panel(c, {{160, 66}, {154, 62}, 18, hex(0x7fe6ff), hex(0x2f6dff), hex(0x3aa8ff)});
    rule(c, {70, 72}, {250, 72});
}

void draw_win_panel(Canvas& c, int) {
    // 280 x 352, origin (140, 46): the title at the origin, the diamonds and the summary below.
    panel(c, {{140, 176}, {134, 170}, 22, hex(0xffe9a0), hex(0xc8771c), hex(0xffb43a)});
    // A warm band behind the title.
    c.paint([&](V2 p) {
        const float d = std::max(sd_box(p, {140, 43}, {128, 34}, 16), -(p.y - 10));
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 10) / 68);
        Color col = mix(hex(0x5a3aa8), hex(0x2a1d6a), t);
        col = mix(col, hex(0xffffff), 0.18f * smoothstep(0.35f, 0, t));
        return fade(col, a * 0.9f);
    });
    rule(c, {50, 80}, {230, 80});
    rule(c, {60, 222}, {220, 222});
    // A faint sunburst behind the medallion, where the run's diamonds light up.
    c.glow([&](V2 p) {
        const V2 q = p - V2{140, 114};
        const float r = length(q);
        const float rays = 0.5f + 0.5f * std::cos(std::atan2(q.y, q.x) * 12);
        return fade(hex(0xffc861), 0.1f * rays * falloff(r, 110));
    });
}

// ---- HUD bars --------------------------------------------------------------------------------

namespace {

constexpr V2 kTubeC{12, 97}, kTubeHalf{9, 69};

// The glass tube both bars share, opaque so a later frame covers an earlier one whole.
void tube(Canvas& c) {
    auto sd = [](V2 p) { return sd_box(p, kTubeC, kTubeHalf, 9); };
    c.paint([&](V2 p) { return fade(hex(0x0a0f24), cover(sd(p) - 1.2f, c.px())); });
    c.paint([&](V2 p) {
        const float d = sd(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float u = (p.x - kTubeC.x) / kTubeHalf.x;
        Color col = mix(hex(0x9aa6c4), hex(0x3a4462), clamp01(0.5f + 0.5f * u));
        col = mix(col, hex(0x141b33), cover(d + 2.2f, c.px()));
        return fade(col, a);
    });
}

// One cell of a bar, from y0 to y1, lit in `col` or dark.
void cell(Canvas& c, float y0, float y1, bool lit, Color col) {
    const V2 ctr{kTubeC.x, (y0 + y1) / 2}, half{5.6f, (y1 - y0) / 2};
    c.paint([&](V2 p) {
        const float d = sd_box(p, ctr, half, 3);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        if (!lit) return fade(mix(hex(0x222b48), hex(0x1a2138), cover(d + 1.2f, c.px())), a);
        const float u = (p.x - ctr.x) / half.x;
        Color k = mix(mix(col, hex(0xffffff), 0.35f), shade(col, 0.6f), clamp01(0.5f + 0.6f * u));
        k = mix(k, hex(0xffffff), 0.55f * smoothstep(0.5f, 0, std::fabs(u + 0.45f)));
        return fade(k, a);
    });
    if (lit)
        c.glow([&](V2 p) {
            const float d = sd_box(p, ctr, half, 3);
            return fade(col, d > 0 ? 0.25f * falloff(d, 2.5f) : 0);
        });
}

// The icon over a bar: a disc with its symbol, lit or greyed out.
template <class Symbol>
void icon(Canvas& c, Color lit_col, bool lit, Symbol&& symbol) {
    const V2 o{12, 11};
    c.paint([&](V2 p) { return fade(hex(0x0a0f24), cover(sd_circle(p, o, 11.2f), c.px())); });
    c.paint([&](V2 p) {
        const float a = cover(sd_circle(p, o, 10), c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 1) / 20);
        return fade(mix(hex(0x2a3760), hex(0x121933), t), a);
    });
    c.paint([&](V2 p) {
        const float d = symbol(p - o);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const Color col = lit ? lit_col : hex(0x59627c);
        const float t = clamp01((p.y - 3) / 16);
        return fade(mix(mix(col, hex(0xffffff), 0.35f), shade(col, 0.8f), t), a);
    });
}

float sd_heart(V2 q) {
    const V2 a{-3.2f, -1.6f}, b{3.2f, -1.6f};
    const std::array<V2, 3> tip{V2{-6.6f, 0.2f}, V2{6.6f, 0.2f}, V2{0, 7.4f}};
    return std::min(std::min(sd_circle(q, a, 3.6f), sd_circle(q, b, 3.6f)),
                    sd_polygon(q, tip) - 0.4f);
}

float sd_bolt(V2 q) {
    const std::array<V2, 6> bolt{V2{1.8f, -8}, V2{-4.6f, 1.2f}, V2{-0.6f, 1.2f},
                                 V2{-2, 8},    V2{4.6f, -1.6f}, V2{0.6f, -1.6f}};
    return sd_polygon(q, bolt) - 0.35f;
}

// The cells of a bar, bottom to top, inside the tube.
constexpr float kCellsTop = 32, kCellsBottom = 162;

}  // namespace

void draw_life_bar(Canvas& c, int frame) {
    const int lives = 3 - frame;  // frame 0 three lives ... frame 3 none
    constexpr std::array<std::uint32_t, 4> kByLives{0, 0xff3b3b, 0xffb020, 0x3ddc6a};
    const Color col = hex(kByLives[static_cast<std::size_t>(std::max(lives, 0))]);
    tube(c);
    const float step = (kCellsBottom - kCellsTop) / 3;
    for (int i = 0; i < 3; ++i) {
        const float y1 = kCellsBottom - step * static_cast<float>(i);
        cell(c, y1 - step + 2.5f, y1, i < lives, col);
    }
    icon(c, hex(0xff4a5a), lives > 0, sd_heart);
}

void draw_speed_bar(Canvas& c, int frame) {
    constexpr std::array<int, 4> kLit{6, 4, 2, 0};  // 15, 10, 5 or less, stopped
    const int lit = kLit[static_cast<std::size_t>(frame % 4)];
    tube(c);
    const float step = (kCellsBottom - kCellsTop) / 6;
    for (int i = 0; i < 6; ++i) {
        const float y1 = kCellsBottom - step * static_cast<float>(i);
        // Cool at the bottom, hot at the top: the last two cells are the boost.
        const Color col = mix(hex(0x29d3ff), hex(0xff3ad0), static_cast<float>(i) / 5);
        cell(c, y1 - step + 2.2f, y1, i < lit, col);
    }
    icon(c, hex(0xffd84a), lit > 0, sd_bolt);
}

// ---- diamonds --------------------------------------------------------------------------------

namespace {

// One gem of the diamond strip with its middle at o: won (lit, with a sparkle) or an empty socket.
void paint_gem(Canvas& c, V2 o, bool won) {
    const std::array<V2, 5> gem{V2{-17, -5}, V2{-9.5f, -14}, V2{9.5f, -14}, V2{17, -5}, V2{0, 17}};
    auto sd = [&](V2 p) { return sd_polygon(p - o, gem) - 0.8f; };
    if (won)
        c.glow([&](V2 p) {
            const float d = sd(p);
            return fade(hex(0x48d8ff), d > 0 ? 0.6f * falloff(d, 7) : 0);
        });
    c.paint([&](V2 p) { return fade(hex(0x0a0f24), cover(sd(p) - 1.3f, c.px())); });
    c.paint([&](V2 p) {
        const float d = sd(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = p - o;
        if (!won) {
            Color col = mix(hex(0x2c3a5e), hex(0x161e36), clamp01((q.y + 14) / 30));
            col = mix(col, hex(0x4a5c88), cover(std::fabs(d + 1.4f) - 0.5f, c.px()));
            return fade(col, a);
        }
        // Facets: the crown (above the girdle) in three, the pavilion in four.
        Color col;
        if (q.y < -5) {
            const float f = q.x < -4 ? 0.85f : (q.x > 4 ? 0.7f : 1.0f);
            col = shade(mix(hex(0xc8f6ff), hex(0x6fe0ff), clamp01((q.y + 14) / 9)), f);
        } else {
            const float lane = q.x / (17 * (1 - (q.y + 5) / 22));
            const float f =
                lane < -0.5f ? 0.95f : (lane < 0 ? 0.75f : (lane < 0.5f ? 0.6f : 0.45f));
            col = shade(mix(hex(0x48d8ff), hex(0x1060c8), clamp01((q.y + 5) / 22)), f * 1.2f);
        }
        // Facet edges catch the light.
        float edge = std::fabs(q.y + 5) - 0.45f;
        for (float x0 : {-4.f, 4.f})
            edge = std::min(edge, q.y < -5 ? std::fabs(q.x - x0) - 0.4f : 1e9f);
        for (float x0 : {-8.5f, 0.f, 8.5f})
            if (q.y >= -5) edge = std::min(edge, sd_segment(q, {x0, -5}, {0, 17}) - 0.35f);
        col = mix(col, hex(0xffffff), 0.55f * cover(edge, c.px()));
        return fade(col, a);
    });
    if (won) {
        // A four-point sparkle on the crown.
        const V2 s = o + V2{-7, -10};
        c.glow([&](V2 p) {
            const V2 q = p - s;
            const float star =
                std::min(std::fabs(q.x) * 3 + std::fabs(q.y), std::fabs(q.y) * 3 + std::fabs(q.x));
            return fade(hex(0xffffff), 0.9f * falloff(star, 6));
        });
    }
}

}  // namespace

void draw_diamantes(Canvas& c, int frame) {
    // 160 x 64: three gems, the first `frame` of them won.
    for (int i = 0; i < 3; ++i) paint_gem(c, V2{28 + 52 * static_cast<float>(i), 32}, i < frame);
}

void draw_gem(Canvas& c, int frame) {
    // 48 x 48, origin at the middle: one gem of the strip, the same pixels; 0 empty, 1 won.
    paint_gem(c, V2{24, 24}, frame == 1);
}

void draw_medallion(Canvas& c, int) {
    // 184 x 80, origin at the middle: the oval plate the end panel's three gems sit in, 52 px
    // apart as on the strip. Dark glass inside a gold rim, with a soft sunburst behind.
    const V2 ctr{92, 40};
    const V2 radii{88, 36};
    auto sd = [&](V2 p) { return sd_ellipse(p, ctr, radii); };
    c.glow([&](V2 p) {
        const float d = sd(p);
        return fade(hex(0xffc861), d > 0 ? 0.35f * falloff(d, 4) : 0);
    });
    c.paint([&](V2 p) {
        const float d = sd(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 4) / 72);
        Color rim = mix(hex(0xffe9a0), hex(0xc8771c), t);
        Color body = mix(hex(0x151d46), hex(0x070b22), t);
        const V2 q = p - ctr;
        const float rays = 0.5f + 0.5f * std::cos(std::atan2(q.y * 2.2f, q.x) * 12);
        body = mix(body, hex(0x3a3a7a), 0.35f * rays * falloff(length(q / V2{2.2f, 1}), 40));
        Color col = mix(rim, body, cover(d + 2.6f, c.px()));
        col = shade(col, 1 - 0.3f * smoothstep(7, 2.6f, -d) * cover(d + 2.6f, c.px()));
        return fade(col, a);
    });
}

}  // namespace velkoran::art
