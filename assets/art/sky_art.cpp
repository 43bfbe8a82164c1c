// The four sectors' skies: a nebula for each, the far body that drifts past (a home world, a
// ringed giant, a red sun, the station the journey ends at), the gate that marks the arrival,
// and the neutral panel that the level pages tint in their sector's colours. All of it is
// dim and slow, so nothing in it is mistaken for a hazard or competes with the HUD.
#include <array>

#include "assets/art/art_draw.h"
#include "assets/art/sky_look.h"

namespace velkoran::art {

namespace {

Color to_color(Rgba c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

// Noise that repeats every `period` logical pixels down the picture, so the nebula can be
// laid twice, one copy above the other, and scroll without a seam.
float fbm_wrapped(V2 p, float period, int octaves, std::uint32_t seed) {
    const float t = p.y / period;
    return fbm(p, octaves, seed) * (1 - t) + fbm(p - V2{0, period}, octaves, seed) * t;
}

}  // namespace

void draw_sky_nebula(Canvas& c, int frame) {
    const SectorLook& look = sector_look(frame + 1);
    const Color deep = to_color(look.nebula_deep), bright = to_color(look.nebula_bright);
    // Opaque over the sector's deep sky: tiles laid edge to edge may overlap by a pixel
    // without a seam showing.
    const Color sky = to_color(look.clear);
    const auto seed = static_cast<std::uint32_t>(0x51e7 + 97 * frame);
    const float h = static_cast<float>(kSkyNebulaH);
    c.paint([&](V2 p) {
        // Coordinates in the screen's pixels (the picture is laid four times its size).
        const V2 q = p * 4.f;
        const float cloud = fbm_wrapped(q / V2{260, 220}, h * 4 / 220, 5, seed);
        const float wisp = fbm_wrapped(q / V2{120, 90}, h * 4 / 90, 4, seed ^ 0x9e37u);
        // A broad band across the picture, thicker on one side, so the clouds have a shape.
        const float band = smoothstep(0.35f, 0.75f, cloud);
        const float fine = smoothstep(0.45f, 0.85f, wisp) * band;
        Color col = mix(deep, bright, fine);
        const float a = look.nebula_alpha * (0.55f * band + 0.45f * fine);
        return over(fade(col, a), sky);
    });
}

void draw_sky_planet(Canvas& c, int) {
    // Sector I: the home world, an ocean planet with a thin bright atmosphere, lit from above.
    const V2 o{110, 110};
    const float r = 78;
    const V2 light = normalize(V2{-0.5f, -0.8f});
    c.paint([&](V2 p) {
        const float d = sd_circle(p, o, r);
        return fade(hex(0x4aa8ff), d > 0 ? 0.32f * falloff(d, 22) : 0);
    });
    c.paint([&](V2 p) {
        const float d = sd_circle(p, o, r);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 n = (p - o) / r;
        const float lit = clamp01(0.2f + 0.9f * dot(n, light));
        const float land = smoothstep(0.52f, 0.6f, fbm(p / 26.f, 4, 0x1a2bu));
        const float cloud = smoothstep(0.55f, 0.8f, fbm(p / 14.f + V2{3, 9}, 4, 0x77u));
        Color col = mix(hex(0x123a7a), hex(0x2f8a5a), land);
        col = mix(col, hex(0xdfeeff), 0.7f * cloud);
        col = shade(col, 0.15f + 0.75f * lit);
        // The atmosphere: a bright rim on the lit side.
        const float rim = smoothstep(-7, 0, d) * lit;
        col = mix(col, hex(0x8fd0ff), 0.7f * rim);
        return fade(col, a * 0.9f);
    });
}

void draw_sky_giant(Canvas& c, int) {
    // Sector II: a banded gas giant behind a tilted ring.
    const V2 o{120, 80};
    const float r = 52;
    const V2 light = normalize(V2{0.6f, -0.7f});
    const float tilt = -0.32f;
    auto ring = [&](V2 p) {
        const V2 q = rotate(p - o, -tilt);
        const float e = length(V2{q.x, q.y * 4.2f});
        return std::fabs(e - 86) - 13;  // a flat band round the planet
    };
    auto ring_colour = [&](V2 p) {
        const V2 q = rotate(p - o, -tilt);
        const float e = length(V2{q.x, q.y * 4.2f});
        const float stripe = 0.75f + 0.25f * std::sin(e * 0.9f);
        return shade(hex(0xd9b07a), stripe);
    };
    // The far half of the ring, behind the planet.
    c.paint([&](V2 p) {
        const V2 q = rotate(p - o, -tilt);
        if (q.y > 0) return Color{};
        return fade(ring_colour(p), 0.55f * cover(ring(p), c.px()));
    });
    c.paint([&](V2 p) {
        const float d = sd_circle(p, o, r);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 n = (p - o) / r;
        const float lit = clamp01(0.15f + 0.95f * dot(n, light));
        const float bands =
            0.5f + 0.5f * std::sin((p.y - o.y) * 0.42f + 3.f * fbm(p / 18.f, 3, 0xb0bu));
        Color col = mix(hex(0xa8683a), hex(0xf0c890), bands);
        col = shade(col, 0.12f + 0.8f * lit);
        return fade(col, a * 0.92f);
    });
    // The near half, over it.
    c.paint([&](V2 p) {
        const V2 q = rotate(p - o, -tilt);
        if (q.y <= 0) return Color{};
        return fade(ring_colour(p), 0.7f * cover(ring(p), c.px()));
    });
}

void draw_sky_sun(Canvas& c, int) {
    // Sector III: a red dwarf whose light fills the corner of the sky.
    const V2 o{120, 120};
    const float r = 44;
    c.paint([&](V2 p) {
        const float d = length(p - o) - r;
        if (d <= 0) return Color{};
        return fade(hex(0xff5a28), 0.5f * falloff(d, 76));
    });
    c.paint([&](V2 p) {
        const float d = sd_circle(p, o, r);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float k = clamp01(length(p - o) / r);
        const float grain = fbm(p / 7.f, 4, 0x5a7u);
        Color col = mix(hex(0xffd29a), hex(0xd8401a), k * k);
        col = shade(col, 0.82f + 0.3f * grain);
        return fade(col, a * 0.85f);
    });
}

void draw_sky_station(Canvas& c, int) {
    // Sector IV: the station at the journey's end, a wheel round a lit hub with a docking spire.
    const V2 o{110, 110};
    const Color hull = hex(0x9aa8b8), dark = hex(0x3a4656), lamp = hex(0xffd36a),
                beacon = hex(0x5cf2c8);
    // Its glow, so it reads as lit, far away.
    c.paint([&](V2 p) {
        const float d = length(p - o);
        return fade(beacon, 0.18f * falloff(d, 104));
    });
    // The wheel: a thick ring with window lights along it.
    c.paint([&](V2 p) {
        const float d = std::fabs(length(p - o) - 78) - 8;
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float ang = std::atan2(p.y - o.y, p.x - o.x);
        const float lit = 0.5f + 0.5f * clamp01(0.5f - 0.6f * std::sin(ang + 0.6f));
        Color col = shade(mix(dark, hull, cover(std::fabs(length(p - o) - 78) - 5, c.px())), lit);
        const float window =
            std::fabs(std::sin(ang * 24)) > 0.8f && std::fabs(length(p - o) - 78) < 2.2f ? 1.f
                                                                                         : 0.f;
        col = mix(col, lamp, window);
        return fade(col, a);
    });
    // Four spokes.
    c.paint([&](V2 p) {
        float d = 1e9f;
        for (int i = 0; i < 4; ++i) {
            const float ang = kPi / 4 + static_cast<float>(i) * kPi / 2;
            const V2 dir{std::cos(ang), std::sin(ang)};
            d = std::min(d, sd_capsule(p, o + dir * 22, o + dir * 70, 3.2f));
        }
        return fade(shade(hull, 0.8f), cover(d, c.px()));
    });
    // The hub and its spire.
    c.paint([&](V2 p) {
        const float hub = sd_circle(p, o, 22);
        const float spire = sd_taper(p, o + V2{0, -20}, o + V2{0, -58}, 7, 2.5f);
        const float d = std::min(hub, spire);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - (o.y - 58)) / 80);
        Color col = mix(hull, dark, t);
        const float ring = cover(std::fabs(sd_circle(p, o, 12)) - 2, c.px());
        col = mix(col, beacon, 0.85f * ring);
        return fade(col, a);
    });
    // The beacon on the spire's tip.
    c.glow([&](V2 p) {
        const float d = length(p - (o + V2{0, -60}));
        return fade(beacon, 0.9f * falloff(d, 9));
    });
}

void draw_meta_arrival(Canvas& c, int) {
    // The arrival: the station's docking gate across the field, two pylons and a bright band
    // with chevrons pointing the way in.
    const float top = 18, bottom = 38, w = 480;
    const Color band = hex(0x5cf2c8), gold = hex(0xffd36a), hull = hex(0x8e9cb0);
    c.paint([&](V2 p) {
        const float d = std::max(top - p.y, p.y - bottom);
        if (d <= 0) return Color{};
        return fade(band, 0.7f * falloff(d, 14));
    });
    c.paint([&](V2 p) {
        if (p.y < top || p.y > bottom) return Color{};
        const float v = (p.y - top) / (bottom - top);
        Color col = mix(hex(0x0e4a44), hex(0x082a2a), v);
        // Chevrons pointing up, every 40 px.
        const float cx = std::fmod(p.x, 40.f) - 20;
        const float chev = std::fabs(std::fabs(cx) * 0.6f - (p.y - top) + 2) - 2.2f;
        col = mix(col, band, cover(chev, c.px()) * (std::fabs(cx) < 14 ? 1.f : 0.f));
        const float edge = std::min(std::fabs(p.y - top), std::fabs(p.y - bottom)) - 1.1f;
        return mix(col, hex(0xe8fff8), cover(edge, c.px()));
    });
    // The pylons at either side, each with a gold lamp.
    c.paint([&](V2 p) {
        const float l = sd_box(p, {14, 28}, {12, 26}, 4);
        const float r = sd_box(p, {w - 14, 28}, {12, 26}, 4);
        const float d = std::min(l, r);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        return fade(shade(hull, 1 - 0.4f * clamp01((p.y - 2) / 52)), a);
    });
    c.glow([&](V2 p) {
        const float d = std::min(length(p - V2{14, 12}), length(p - V2{w - 14, 12}));
        return fade(gold, falloff(d, 8));
    });
}

void draw_sector_window(Canvas& c, int) {
    // The level pages' panel in greys, so each page's tint gives it its sector's colours.
    const V2 centre{236, 300}, half{229, 290};
    const float round = 22, px = c.px();
    c.paint([&](V2 p) {
        const float d = sd_box(p, centre, half, round);
        if (d >= 6.5f) return Color{};
        Color out = fade(hex(0xffffff), d > 0 ? 0.35f * falloff(d, 6.5f) : 0);
        const float a = cover(d, px);
        if (a <= 0) return out;
        const float t = clamp01((p.y - (centre.y - half.y)) / (2 * half.y));
        Color col = mix(hex(0x585858), hex(0x1c1c1c), smoothstep(0, 1, t));
        const float border = cover(std::fabs(d + 1.1f) - 1.0f, px);
        col = mix(col, shade(hex(0xffffff), 1.0f - 0.35f * t), border);
        return over(fade(col, a), out);
    });
}

}  // namespace velkoran::art
