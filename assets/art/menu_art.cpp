// The menus: text buttons, page arrows, the close button, the level posters and their panel,
// the sound toggles, the credits and guide buttons, the reading panels and the backdrop panel.
// Everything is glass over the night sky: a dark body, a lit rim and a soft outer glow in the
// colour of what the piece does.
#include <array>

#include "assets/art/art_draw.h"

namespace velkoran::art {

namespace {

constexpr Color kGlassTop = hex(0x1b2a5c), kGlassBottom = hex(0x0a1230);

struct GlassLook {
    Color rim;          // the lit border and the glow
    Color top, bottom;  // body gradient
    float glow = 0.5f;  // strength of the outer glow
};

// A rounded glass slab centred at c with half size `half`: outer glow, dark rim, gradient body,
// a lit border, an inner bevel line and a gloss over the upper half.
void glass_slab(Canvas& c, V2 centre, V2 half, float round, const GlassLook& look) {
    const float top = centre.y - half.y, height = 2 * half.y;
    const float px = c.px();
    const Color rim_dark = shade(look.bottom, 0.45f);
    // One pass for the whole slab (these panels fill most of a large canvas): the glow, the
    // dark rim and the body laid over each other per pixel.
    c.paint([&](V2 p) {
        const float d = sd_box(p, centre, half, round);
        if (d >= 6.5f) return Color{};
        Color out = fade(look.rim, d > 0 ? look.glow * falloff(d, 6.5f) : 0);
        out = over(fade(rim_dark, cover(d - 1.2f, px)), out);
        const float a = cover(d, px);
        if (a <= 0) return out;
        const float t = clamp01((p.y - top) / height);
        Color col = mix(look.top, look.bottom, smoothstep(0, 1, t));
        if (d > -5.5f) {
            // The lit border, brighter along the top edge, and a thin bevel just inside it.
            const float border = cover(std::fabs(d + 1.1f) - 1.0f, px);
            col = mix(col, shade(look.rim, 1.1f - 0.35f * t), border);
            const float bevel = cover(std::fabs(d + 3.6f) - 0.45f, px);
            col = mix(col, hex(0xffffff), 0.16f * bevel * (1 - t));
        }
        // Gloss: a pale band over the upper part of the body.
        if (t < 0.5f) {
            const float gloss = smoothstep(0.5f, 0.05f, t) * cover(d + 4.5f, px);
            col = mix(col, hex(0xdfe9ff), 0.10f * gloss);
        }
        return over(fade(col, a), out);
    });
}

// A disc button: glow, dark rim, radial body lit from the upper left, a lit ring.
void glass_disc(Canvas& c, V2 centre, float r, const GlassLook& look) {
    c.paint([&](V2 p) {
        const float d = sd_circle(p, centre, r);
        return fade(look.rim, d > 0 ? look.glow * falloff(d, 7.f) : 0);
    });
    c.paint([&](V2 p) {
        return fade(shade(look.bottom, 0.4f), cover(sd_circle(p, centre, r + 1.2f), c.px()));
    });
    c.paint([&](V2 p) {
        const float d = sd_circle(p, centre, r);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float lit =
            clamp01(1 - length(p - (centre + V2{-r * 0.35f, -r * 0.45f})) / (1.6f * r));
        Color col = mix(look.bottom, look.top, lit);
        col = mix(col, shade(look.rim, 1.05f), cover(std::fabs(d + 1.4f) - 1.2f, c.px()));
        col = mix(col, hex(0xffffff),
                  0.14f * cover(std::fabs(d + 4.2f) - 0.5f, c.px()) *
                      smoothstep(centre.y + r * 0.2f, centre.y - r, p.y));
        return fade(col, a);
    });
}

// A white symbol with a soft halo of the rim colour, from its signed distance.
template <class F>
void symbol(Canvas& c, F&& sd, Color ink, Color halo, float halo_k = 0.55f) {
    c.paint([&](V2 p) {
        const float d = sd(p);
        return fade(halo, d > 0 ? halo_k * falloff(d, 4.f) : 0);
    });
    c.paint([&](V2 p) { return fade(ink, cover(sd(p), c.px())); });
}

// The distance to a ring segment of radius r and half thickness t around c, from angle a0 to a1
// (radians, measured with y down, so positive turns clockwise on screen).
float sd_arc(V2 p, V2 centre, float r, float t, float a0, float a1) {
    const V2 q = p - centre;
    float ang = std::atan2(q.y, q.x);
    // Bring the angle into [a0, a0 + 2 pi).
    while (ang < a0) ang += 2 * kPi;
    while (ang >= a0 + 2 * kPi) ang -= 2 * kPi;
    if (ang <= a1) return std::fabs(length(q) - r) - t;
    const V2 e0 = centre + V2{std::cos(a0), std::sin(a0)} * r;
    const V2 e1 = centre + V2{std::cos(a1), std::sin(a1)} * r;
    return std::min(length(p - e0), length(p - e1)) - t;
}

constexpr GlassLook kBlue{hex(0x42d2ff), kGlassTop, kGlassBottom, 0.55f};
constexpr GlassLook kBlueLit{hex(0x9af0ff), hex(0x2c4c9a), hex(0x12205a), 0.8f};
constexpr GlassLook kRed{hex(0xff5a7a), hex(0x5a1838), hex(0x240818), 0.55f};
constexpr GlassLook kGreen{hex(0x5cf29a), hex(0x163a3a), hex(0x081a22), 0.5f};
constexpr GlassLook kCyan{hex(0x4ef0ff), hex(0x143452), hex(0x081428), 0.5f};
constexpr GlassLook kAmber{hex(0xffc24a), hex(0x4a3418), hex(0x1e1208), 0.55f};
constexpr GlassLook kMuted{hex(0x7a86a8), hex(0x262c44), hex(0x10131f), 0.25f};

}  // namespace

void draw_menu_button(Canvas& c, int frame) {
    const GlassLook& look = frame == 2 ? kRed : (frame == 1 ? kBlueLit : kBlue);
    glass_slab(c, {112, 36}, {104, 29}, 14, look);
    // A fine light line under the top rim, as on a console key.
    c.paint([&](V2 p) {
        const float d = sd_box(p, {112, 13.5f}, {84, 0.6f}, 0.6f);
        return fade(shade(look.rim, 1.2f), 0.55f * cover(d, c.px()));
    });
}

void draw_tab_card(Canvas& c, int) {
    glass_slab(c, {210, 116}, {200, 106}, 18, kBlue);
    c.paint([&](V2 p) {
        const float d = sd_box(p, {210, 22}, {176, 0.6f}, 0.6f);
        return fade(shade(kBlue.rim, 1.2f), 0.55f * cover(d, c.px()));
    });
}

void draw_flecha(Canvas& c, int) {
    glass_disc(c, {32, 32}, 24, kBlue);
    const std::array<V2, 3> chevron{V2{26, 19}, V2{39, 32}, V2{26, 45}};
    symbol(
        c,
        [&](V2 p) {
            return std::min(sd_capsule(p, chevron[0], chevron[1], 3.6f),
                            sd_capsule(p, chevron[1], chevron[2], 3.6f));
        },
        hex(0xf4fbff), hex(0x42d2ff));
}

void draw_boton_x(Canvas& c, int) {
    glass_disc(c, {24, 24}, 18, kRed);
    symbol(
        c,
        [](V2 p) {
            return std::min(sd_capsule(p, {17, 17}, {31, 31}, 2.8f),
                            sd_capsule(p, {31, 17}, {17, 31}, 2.8f));
        },
        hex(0xfff4f6), hex(0xff5a7a));
}

void draw_poster(Canvas& c, int frame) {
    // "About this level": the letter i on an amber plate, the sign of information everywhere,
    // so it is never read as a diamond already earned. The animation only breathes its glow.
    GlassLook look = kAmber;
    look.glow = frame == 1 ? 0.8f : 0.45f;
    glass_slab(c, {28, 28}, {20, 20}, 7, look);
    symbol(
        c,
        [](V2 p) {
            const float dot = sd_circle(p, {28, 18.5f}, 3.4f);
            const float stem = sd_box(p, {28, 32}, {3.1f, 8.5f}, 1.2f);
            const float foot = sd_box(p, {28, 40}, {6.2f, 1.6f}, 1.f);
            const float cap = sd_box(p, {26, 24.9f}, {5.1f, 1.5f}, 1.f);
            return std::min(std::min(dot, stem), std::min(foot, cap));
        },
        hex(0xfff6de), hex(0xffc24a), frame == 1 ? 0.7f : 0.45f);
}

void draw_poster_panel(Canvas& c, int frame) {
    // One accent per poster position, and pips that count which one it is.
    constexpr std::array<std::uint32_t, 5> kAccent{0x42d2ff, 0x5cf29a, 0xffc24a, 0xff7ad2,
                                                   0xa98bff};
    GlassLook look{hex(kAccent[static_cast<std::size_t>(frame % 5)]), hex(0x16204a), hex(0x080c22),
                   0.5f};
    glass_slab(c, {220, 104}, {212, 96}, 18, look);
    // The column of gem slots on the left sits on a darker strip.
    c.paint([&](V2 p) {
        const float d = sd_box(p, {100, 112}, {44, 68}, 10);
        return fade(hex(0x03061a), 0.45f * cover(d, c.px()));
    });
    // One pass for the row of pips; away from the row there is nothing to do.
    c.paint([&](V2 p) {
        if (std::fabs(p.y - 24) > 10 || p.x < 170 || p.x > 270) return Color{};
        Color out{};
        for (int i = 0; i < 5; ++i) {
            const V2 pip{184 + 18.f * static_cast<float>(i), 24};
            const bool on = i == frame;
            const float d = sd_circle(p, pip, on ? 4.2f : 3.f);
            const Color col = on ? shade(look.rim, 1.1f) : hex(0x3a4670);
            const float a = cover(d, c.px()) + (on && d > 0 ? 0.6f * falloff(d, 4.f) : 0);
            if (a > out.a) out = fade(col, a);
        }
        return out;
    });
}

void draw_background_window(Canvas& c, int) {
    // Drawn at half opacity by its entity, so the body is nearly opaque here.
    GlassLook look{hex(0x3a6cc8), hex(0x101a44), hex(0x050a22), 0.35f};
    glass_slab(c, {236, 300}, {229, 290}, 22, look);
}

void draw_toggle_musica(Canvas& c, int frame) {
    const bool on = frame == 0;
    glass_disc(c, {48, 48}, 38, on ? kBlue : kMuted);
    // Two beamed quavers.
    auto note = [](V2 p) {
        const float h1 = sd_ellipse(rotate(p - V2{37, 61}, -0.45f), {0, 0}, {6.6f, 5});
        const float h2 = sd_ellipse(rotate(p - V2{59, 55}, -0.45f), {0, 0}, {6.6f, 5});
        const float s1 = sd_box(p, {42.4f, 44}, {1.7f, 17});
        const float s2 = sd_box(p, {64.4f, 38}, {1.7f, 17});
        const std::array<V2, 4> beam{V2{40.7f, 27}, V2{66.1f, 21}, V2{66.1f, 28.5f},
                                     V2{40.7f, 34.5f}};
        return std::min(std::min(std::min(h1, h2), std::min(s1, s2)), sd_polygon(p, beam));
    };
    symbol(c, note, on ? hex(0xf4fbff) : hex(0x9aa2bc), on ? hex(0x42d2ff) : hex(0x000000),
           on ? 0.55f : 0);
    if (!on) {
        symbol(
            c,
            [](V2 p) {
                return sd_capsule(p, {24, 24}, {72, 72}, 3.6f);
            },
            hex(0xff4a5e), hex(0xff4a5e), 0.5f);
    }
}

void draw_toggle_sonido(Canvas& c, int frame) {
    const bool on = frame == 0;
    glass_disc(c, {48, 48}, 38, on ? kBlue : kMuted);
    auto speaker = [](V2 p) {
        const std::array<V2, 6> body{V2{24, 40}, V2{34, 40}, V2{48, 27},
                                     V2{48, 69}, V2{34, 56}, V2{24, 56}};
        return sd_polygon(p, body) - 1.2f;
    };
    symbol(c, speaker, on ? hex(0xf4fbff) : hex(0x9aa2bc), on ? hex(0x42d2ff) : hex(0x000000),
           on ? 0.55f : 0);
    if (on) {
        // Sound waves.
        symbol(
            c,
            [](V2 p) {
                return std::min(sd_arc(p, {50, 48}, 11, 2.2f, -0.85f, 0.85f),
                                sd_arc(p, {50, 48}, 20, 2.2f, -0.85f, 0.85f));
            },
            hex(0xf4fbff), hex(0x42d2ff));
    } else {
        symbol(
            c,
            [](V2 p) {
                return std::min(sd_capsule(p, {57, 39}, {73, 57}, 3.2f),
                                sd_capsule(p, {73, 39}, {57, 57}, 3.2f));
            },
            hex(0xff4a5e), hex(0xff4a5e), 0.5f);
    }
}

void draw_boton_info(Canvas& c, int) {
    glass_disc(c, {48, 48}, 38, kGreen);
    // A star for the credits: the thanks of the team.
    std::array<V2, 10> pts;
    for (int i = 0; i < 10; ++i) {
        const float ang = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float rad = i % 2 == 0 ? 22.f : 9.5f;
        pts[static_cast<std::size_t>(i)] = V2{48, 50} + V2{std::cos(ang), std::sin(ang)} * rad;
    }
    symbol(
        c, [&](V2 p) { return sd_polygon(p, pts) - 1.5f; }, hex(0xf2fff6), hex(0x5cf29a));
}

void draw_boton_htp(Canvas& c, int) {
    glass_disc(c, {48, 48}, 38, kCyan);
    // A question mark: a hook, its stem and the dot.
    symbol(
        c,
        [](V2 p) {
            const float hook = sd_arc(p, {48, 37}, 11.5f, 3.6f, -kPi * 1.05f, kPi * 0.42f);
            const float stem = sd_capsule(p, {50.6f, 47.6f}, {48, 55}, 3.6f);
            const float dot = sd_circle(p, {48, 67}, 4.4f);
            return std::min(std::min(hook, stem), dot);
        },
        hex(0xf2feff), hex(0x4ef0ff));
}

namespace {

// The tall panel that the credits and the guide are read on: a header band under the heading,
// a footer band for the page counter and the two page arrows.
void reading_panel(Canvas& c, const GlassLook& look, bool counter) {
    glass_slab(c, {220, 394}, {212, 386}, 24, look);
    auto band = [&](float y0, float y1) {
        c.paint([&](V2 p) {
            const float d = sd_box(p, {220, (y0 + y1) / 2}, {196, (y1 - y0) / 2}, 10);
            const float a = cover(d, c.px());
            if (a <= 0) return Color{};
            Color col = hex(0x03061a, 0.55f);
            col = mix(col, fade(look.rim, 0.8f), cover(std::fabs(d + 0.6f) - 0.5f, c.px()) * 0.6f);
            return fade(col, a);
        });
    };
    band(21, 67);  // behind the heading, at the panel's y - 360
    // The two page arrows, and above them the guide's page counter (y + 315).
    band(counter ? 676 : 716, 772);
}

}  // namespace

void draw_credits_panel(Canvas& c, int) {
    reading_panel(c, kGreen, false);
}

void draw_guide_panel(Canvas& c, int) {
    reading_panel(c, kCyan, true);
}

}  // namespace velkoran::art
