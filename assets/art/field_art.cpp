// The plain pieces: the tinting pixel and particle, background stars, the warning sign and the
// finish line.
#include <array>

#include "assets/art/art_draw.h"

namespace velkoran::art {

void draw_pixel(Canvas& c, int) {
    c.paint([](V2) { return Color{1, 1, 1, 1}; });
}

void draw_particle(Canvas& c, int) {
    c.paint([](V2 p) {
        const float r = length(p - V2{8, 8});
        const float a = smoothstep(7.6f, 0, r);
        return Color{1, 1, 1, a * a * (0.6f + 0.4f * a)};
    });
}

void draw_star(Canvas& c, int frame) {
    // Cool, small and without glow, so nothing in the sky is mistaken for a hazard.
    const V2 o{4, 4};
    const Color halo = hex(0x8fb0ff), core = hex(0xe4ecff);
    c.paint([&](V2 p) {
        const float r = length(p - o);
        return fade(halo, 0.32f * falloff(r, frame == 0 ? 2.6f : 3.4f));
    });
    if (frame == 1) {
        // A thin four-point sparkle.
        std::array<V2, 8> pts;
        for (int i = 0; i < 8; ++i) {
            const float ang = static_cast<float>(i) * kPi / 4;
            const float rad = i % 2 == 0 ? 3.7f : 0.55f;
            pts[static_cast<std::size_t>(i)] = o + V2{std::cos(ang), std::sin(ang)} * rad;
        }
        c.paint([&](V2 p) {
            const float d = sd_polygon(p, pts);
            const float fadeout = 1 - 0.55f * smoothstep(0.5f, 3.7f, length(p - o));
            return fade(core, 0.8f * cover(d, c.px()) * fadeout);
        });
    }
    const float rad = frame == 0 ? 0.85f : 1.0f;
    c.paint([&](V2 p) {
        return fade(core, (frame == 0 ? 0.75f : 0.9f) * cover(sd_circle(p, o, rad), c.px()));
    });
}

void draw_signo_advertencia(Canvas& c, int frame) {
    const bool lit = frame == 0;
    const float kRound = 2.5f;
    const std::array<V2, 3> tri{V2{22, 6.8f}, V2{37.6f, 33.2f}, V2{6.4f, 33.2f}};
    auto sd = [&](V2 p) { return sd_polygon(p, tri) - kRound; };
    if (lit) {
        c.paint([&](V2 p) {
            const float d = sd(p);
            return fade(hex(0xff4a1c), d > 0 ? 0.55f * falloff(d, 3.6f) : 0);
        });
    }
    // Unlit, the sign keeps its colours but loses the glow and the shine.
    c.paint([&](V2 p) {
        const float d = sd(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 4) / 32);
        Color border =
            lit ? mix(hex(0xff5a3a), hex(0xc01818), t) : mix(hex(0xa8281c), hex(0x6a0c0a), t);
        Color fill =
            lit ? mix(hex(0xfff07a), hex(0xffb416), t) : mix(hex(0xe0a020), hex(0xb05e08), t);
        if (lit) {
            // A thin light line inside the border reads as a bevel.
            const float bevel = smoothstep(1.2f, 0, std::fabs(d + 3.4f)) * 0.35f;
            fill = mix(fill, hex(0xffffff), bevel * (1 - t));
        }
        Color col = mix(border, fill, cover(d + 3.2f, c.px()));
        // Gloss on the upper half.
        const float gloss =
            (lit ? 0.18f : 0.06f) * smoothstep(22, 8, p.y) * cover(d + 1.5f, c.px());
        col = mix(col, hex(0xffffff), gloss);
        return fade(col, a);
    });
    // The "!" as a tapered bar and a dot.
    c.paint([&](V2 p) {
        const float bar = sd_taper(p, V2{22, 14.5f}, V2{22, 24.8f}, 2.7f, 1.6f);
        const float dot = sd_circle(p, V2{22, 29.4f}, 2.1f);
        const float d = std::min(bar, dot);
        return fade(shade(hex(0x2a1206), lit ? 1 : 0.8f), cover(d, c.px()));
    });
}

void draw_meta(Canvas& c, int) {
    const float top = 6, bottom = 22, cell = 8;
    const Color edge = hex(0xb8f6ff), glow = hex(0x36c8ff);
    c.paint([&](V2 p) {
        const float d = std::max(top - p.y, p.y - bottom);
        if (d <= 0) return Color{};
        const float t = 1 - clamp01(d / 6.f);
        return fade(glow, 0.85f * t * t);
    });
    c.paint([&](V2 p) {
        if (p.y < top || p.y > bottom) return Color{};
        const int cx = static_cast<int>(std::floor(p.x / cell));
        const int cy = static_cast<int>(std::floor((p.y - top) / cell));
        const bool white = (cx + cy) % 2 == 0;
        // A soft sheen across each row, so the band does not look flat.
        const float v = (p.y - top) / (bottom - top);
        const float sheen = 1.0f - 0.18f * v;
        Color col = white ? shade(hex(0xf2f5ff), sheen) : shade(hex(0x141628), 1.1f - 0.3f * v);
        return col;
    });
    c.paint([&](V2 p) {
        const float d = std::min(std::fabs(p.y - top), std::fabs(p.y - bottom)) - 0.9f;
        return fade(edge, cover(d, c.px()));
    });
}

}  // namespace velkoran::art
