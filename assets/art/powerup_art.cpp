// The power-ups: the three icons, the pickups that carry them, the health pack, the shield
// bubble, the boost flare, the laser beam and the bonus sign's plate. Each power-up keeps one
// colour everywhere it appears (shield blue, laser magenta, boost orange), so a falling pickup,
// its icon on the sign and the running power-up are plainly the same thing.
#include <array>

#include "assets/art/art_draw.h"

namespace velkoran::art {

namespace {

const Color kShieldCol = hex(0x3fa9ff);
const Color kLaserCol = hex(0xff3fd2);
const Color kBoostCol = hex(0xff8a1e);

// ---- icons, drawn about a centre at a size (1 = the 32 px icon) ------------------------------

// A heater shield with a bright rim and a star in the boss.
float sd_shield_icon(V2 q) {
    // q: icon space, centre 0, 32 px across.
    const std::array<V2, 8> pts{V2{0, -12.5f}, V2{10.5f, -8.5f}, V2{10, 1.5f},  V2{6, 8.5f},
                                V2{0, 13},     V2{-6, 8.5f},     V2{-10, 1.5f}, V2{-10.5f, -8.5f}};
    return sd_polygon(q, pts) - 0.8f;
}

void paint_shield_icon(Canvas& c, V2 at, float k) {
    auto d = [&](V2 p) { return sd_shield_icon((p - at) / k) * k; };
    c.paint([&](V2 p) { return fade(hex(0x061634), cover(d(p) - 1.1f * k, c.px())); });
    c.paint([&](V2 p) {
        const float dd = d(p);
        const float a = cover(dd, c.px());
        if (a <= 0) return Color{};
        const V2 q = (p - at) / k;
        Color col = mix(hex(0x9ad8ff), hex(0x1456c8), smoothstep(-12, 12, q.y + q.x * 0.4f));
        // Left half catches the light: a shield has a ridge down the middle.
        if (q.x > 0) col = shade(col, 0.8f);
        col = mix(col, hex(0xeaf7ff), 0.85f * cover(std::fabs(dd + 1.6f * k) - 0.55f * k, c.px()));
        return fade(col, a);
    });
    // A four-point star on the boss.
    c.paint([&](V2 p) {
        const V2 q = (p - at) / k - V2{0, -0.5f};
        const float star =
            std::min(sd_ellipse(q, {0, 0}, {1.2f, 5.2f}), sd_ellipse(q, {0, 0}, {4.6f, 1.2f}));
        return fade(hex(0xffffff), cover(star * k, c.px()));
    });
}

// A beam leaving an emitter, with a flare at the muzzle.
void paint_laser_icon(Canvas& c, V2 at, float k) {
    auto beam = [&](V2 p) {
        const V2 q = (p - at) / k;
        return sd_box(q, V2{0, -4.5f}, V2{2.3f, 8.5f}, 1.2f) * k;
    };
    auto emitter = [&](V2 p) {
        const V2 q = (p - at) / k;
        const std::array<V2, 4> body{V2{-7, 6}, V2{7, 6}, V2{5, 12.5f}, V2{-5, 12.5f}};
        return (sd_polygon(q, body) - 1.0f) * k;
    };
    c.glow([&](V2 p) { return fade(kLaserCol, 0.6f * falloff(std::max(beam(p), 0.f), 5 * k)); });
    c.paint([&](V2 p) {
        return fade(hex(0x1a0420), cover(std::min(beam(p), emitter(p)) - 1.1f * k, c.px()));
    });
    c.paint([&](V2 p) {
        const float d = emitter(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = (p - at) / k;
        Color col = mix(hex(0xe3d6ee), hex(0x5a4a70), smoothstep(-6, 6, q.x));
        col = mix(col, kLaserCol, 0.8f * cover(std::fabs(q.y - 8.6f) * k - 0.7f * k, c.px()));
        return fade(col, a);
    });
    c.paint([&](V2 p) {
        const float d = beam(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = (p - at) / k;
        const Color col = mix(hex(0xffffff), hex(0xff8ae8), smoothstep(0.4f, 2.2f, std::fabs(q.x)));
        return fade(col, a);
    });
    // Muzzle flare where the beam leaves the emitter.
    c.glow([&](V2 p) {
        const V2 q = (p - at) / k - V2{0, 5};
        const float cross =
            std::min(std::fabs(q.x) * 3 + std::fabs(q.y), std::fabs(q.y) * 3 + std::fabs(q.x));
        return fade(hex(0xffd0f6), 0.9f * falloff(cross, 7));
    });
}

// A flame swept back behind a forward chevron: speed.
void paint_boost_icon(Canvas& c, V2 at, float k) {
    auto flame = [&](V2 p) {
        const V2 q = (p - at) / k;
        return sd_taper(q, V2{0, -2}, V2{0, 12.5f}, 6.2f, 0.8f) * k;
    };
    auto chevron = [&](V2 p) {
        const V2 q = (p - at) / k;
        return (std::min(sd_segment(q, V2{-8.5f, -2.5f}, V2{0, -11.5f}),
                         sd_segment(q, V2{0, -11.5f}, V2{8.5f, -2.5f})) -
                2.4f) *
               k;
    };
    c.glow([&](V2 p) { return fade(kBoostCol, 0.55f * falloff(std::max(flame(p), 0.f), 5 * k)); });
    c.paint([&](V2 p) {
        return fade(hex(0x2a0c02), cover(std::min(flame(p), chevron(p)) - 1.1f * k, c.px()));
    });
    c.paint([&](V2 p) {
        const float d = flame(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = (p - at) / k;
        const float t = clamp01((q.y + 2) / 14);
        Color col = mix(hex(0xffe27a), hex(0xff4a12), t);
        // The flame's hot inner tongue.
        const float inner = sd_taper(q, V2{0, -1}, V2{0, 7.5f}, 3, 0.4f);
        col = mix(col, hex(0xfffbe6), cover(inner * k, c.px()));
        return fade(col, a);
    });
    c.paint([&](V2 p) {
        const float d = chevron(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = (p - at) / k;
        return fade(mix(hex(0xffffff), hex(0xffc46a), clamp01((q.y + 12) / 10)), a);
    });
}

// ---- pickups ---------------------------------------------------------------------------------

// A glossy orb in the power-up's colour, a ring of light turning round it (4 frames), and the
// icon inside.
void paint_pickup(Canvas& c, int frame, Color col, void (*icon)(Canvas&, V2, float)) {
    const V2 ctr{18, 18};
    constexpr float kR = 15.5f;
    c.glow(
        [&](V2 p) { return fade(col, 0.45f * falloff(std::max(length(p - ctr) - kR, 0.f), 3)); });
    c.paint([&](V2 p) { return fade(hex(0x050a1a), cover(length(p - ctr) - kR, c.px())); });
    c.paint([&](V2 p) {
        const V2 q = p - ctr;
        const float d = length(q) - (kR - 1.2f);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float r = length(q) / (kR - 1.2f);
        Color inner = mix(shade(col, 0.35f), shade(col, 0.12f), r);
        // A coloured rim with a bright edge.
        inner = mix(inner, col, smoothstep(0.72f, 0.95f, r));
        inner = mix(inner, mix(col, hex(0xffffff), 0.6f), smoothstep(0.9f, 1.0f, r) * 0.7f);
        return fade(inner, a);
    });
    icon(c, ctr + V2{0, 0.5f}, 0.66f);
    // The glint that circles the orb.
    const float phi = static_cast<float>(frame) * kPi / 2 - kPi * 0.75f;
    const V2 g = ctr + V2{std::cos(phi), std::sin(phi)} * (kR - 3.6f);
    c.glow([&](V2 p) { return fade(hex(0xffffff), 0.8f * falloff(length(p - g), 3.6f)); });
    // The fixed gloss of the glass on the upper left.
    c.paint([&](V2 p) {
        const V2 q = rotate(p - (ctr + V2{-6, -7.5f}), 0.7f);
        return fade(hex(0xffffff), 0.45f * cover(sd_ellipse(q, {0, 0}, {4.2f, 1.8f}), c.px()));
    });
}

}  // namespace

void draw_icono_escudo(Canvas& c, int) {
    paint_shield_icon(c, V2{16, 16}, 1);
}
void draw_icono_laser(Canvas& c, int) {
    paint_laser_icon(c, V2{16, 16}, 1);
}
void draw_icono_boost(Canvas& c, int) {
    paint_boost_icon(c, V2{16, 16}, 1);
}

void draw_escudo_sim(Canvas& c, int frame) {
    paint_pickup(c, frame, kShieldCol, paint_shield_icon);
}
void draw_laser_sim(Canvas& c, int frame) {
    paint_pickup(c, frame, kLaserCol, paint_laser_icon);
}
void draw_boost_sim(Canvas& c, int frame) {
    paint_pickup(c, frame, kBoostCol, paint_boost_icon);
}

// ---- health pack -----------------------------------------------------------------------------

// A white med kit with a red cross that pulses (2 frames).
void draw_hp(Canvas& c, int frame) {
    const V2 ctr{16, 16};
    const float pulse = frame == 1 ? 1.f : 0.f;
    c.glow([&](V2 p) {
        const float d = sd_box(p, ctr, V2{12, 12}, 4);
        return fade(hex(0xff4a5a), (0.35f + 0.25f * pulse) * falloff(std::max(d, 0.f), 4));
    });
    c.paint([&](V2 p) {
        return fade(hex(0x200408), cover(sd_box(p, ctr, V2{13, 13}, 5), c.px()));
    });
    c.paint([&](V2 p) {
        const float d = sd_box(p, ctr, V2{11.8f, 11.8f}, 4);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 4) / 24);
        Color col = mix(hex(0xffffff), hex(0xc6ccd8), t);
        col = shade(col, 1 - 0.25f * smoothstep(1.8f, 0, -d));
        return fade(col, a);
    });
    auto cross = [&](V2 p) {
        return std::min(sd_box(p, ctr, V2{7.6f, 2.7f}, 0.8f), sd_box(p, ctr, V2{2.7f, 7.6f}, 0.8f));
    };
    c.paint([&](V2 p) {
        const float d = cross(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = mix(hex(0xff5a5a), hex(0xc40c22), clamp01((p.y + p.x - 16) / 24));
        col = mix(col, hex(0xffffff), 0.4f * pulse * smoothstep(-0.2f, -2.4f, d));
        return fade(col, a);
    });
    c.paint([&](V2 p) {
        const V2 q = rotate(p - V2{9.5f, 8}, 0.6f);
        return fade(hex(0xffffff), 0.6f * cover(sd_ellipse(q, {0, 0}, {3.2f, 1.3f}), c.px()));
    });
}

// ---- the shield bubble -----------------------------------------------------------------------

// Glass round the ship: nearly clear in the middle, a bright rim, a faint hexagon weave that
// drifts round (4 frames) and a highlight on the upper left.
void draw_escudo(Canvas& c, int frame) {
    const V2 ctr{52, 52};
    constexpr float kR = 46;
    const float drift = static_cast<float>(frame) * 0.5f;
    c.glow(
        [&](V2 p) { return fade(kShieldCol, 0.4f * falloff(std::fabs(length(p - ctr) - kR), 5)); });
    c.paint([&](V2 p) {
        const V2 q = p - ctr;
        const float r = length(q);
        const float a = cover(r - kR, c.px());
        if (a <= 0) return Color{};
        const float edge = smoothstep(kR * 0.55f, kR, r);
        // Hexagonal cells, seen through the curve of the glass.
        const V2 h = q * (1.f / 7.f) + V2{drift, 0};
        const V2 s{h.x + h.y * 0.57735f, h.y * 1.1547f};
        const V2 f{s.x - std::floor(s.x), s.y - std::floor(s.y)};
        const float cell = std::min(std::min(f.x, 1 - f.x), std::min(f.y, 1 - f.y));
        const float line = smoothstep(0.08f, 0.0f, cell);
        Color col = mix(hex(0x9fdcff), kShieldCol, edge);
        const float alpha = 0.06f + 0.5f * edge * edge + 0.18f * line * edge;
        return fade(col, a * alpha);
    });
    c.paint([&](V2 p) {
        const float d = std::fabs(length(p - ctr) - (kR - 1.2f)) - 0.9f;
        return fade(hex(0xd8f1ff), 0.9f * cover(d, c.px()));
    });
    c.paint([&](V2 p) {
        const V2 q = rotate(p - (ctr + V2{-20, -24}), 0.75f);
        return fade(hex(0xffffff), 0.55f * cover(sd_ellipse(q, {0, 0}, {11, 3.2f}), c.px()));
    });
    // A spark that runs round the rim.
    const float phi = static_cast<float>(frame) * kPi / 2 + 0.4f;
    const V2 g = ctr + V2{std::cos(phi), std::sin(phi)} * (kR - 1.2f);
    c.glow([&](V2 p) { return fade(hex(0xffffff), 0.9f * falloff(length(p - g), 6)); });
}

// ---- the boost flare -------------------------------------------------------------------------

// An orange sheath of flame round the hull, streaming back past the tail (4 frames flicker).
void draw_boost(Canvas& c, int frame) {
    constexpr std::array<float, 4> kLen{1.0f, 1.12f, 0.94f, 1.08f};
    const float len = kLen[static_cast<std::size_t>(frame % 4)];
    const V2 nose{44, 8}, tail{44, 8 + 112 * len};
    auto sheath = [&](V2 p) { return sd_taper(p, nose + V2{0, 30}, tail, 30, 3); };
    c.glow([&](V2 p) {
        const float d = sheath(p);
        const float t = clamp01((p.y - nose.y) / (tail.y - nose.y));
        return fade(kBoostCol, 0.5f * smoothstep(0.1f, 0.3f, t) * (1 - 0.6f * t) *
                                   falloff(std::max(d, 0.f), 8));
    });
    c.paint([&](V2 p) {
        const float d = sheath(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - nose.y) / (tail.y - nose.y));
        // Licks of flame along the sides, different in each frame.
        const float lick =
            fbm(V2{p.x * 0.18f, p.y * 0.07f - static_cast<float>(frame) * 1.7f}, 3, 41u);
        // Flame licks along the outline; the middle stays clear so the ship reads through it.
        const float edge = smoothstep(-9, 0, d);
        Color col = mix(hex(0xffd46a), hex(0xff3a0e), smoothstep(0.1f, 0.9f, t));
        const float body = 0.55f * smoothstep(0.42f, 0.62f, t);
        const float sides = 0.9f * edge * lick * smoothstep(0.12f, 0.32f, t);
        const float alpha = (body + sides) * (1 - 0.55f * t);
        return fade(col, a * alpha);
    });
    // The bow wave ahead of the nose.
    c.paint([&](V2 p) {
        const V2 q = p - (nose + V2{0, 24});
        if (q.y > 0) return Color{};
        const float arc = std::fabs(length(q * V2{0.9f, 1}) - 27) - 1.1f;
        return fade(hex(0xfff2c8), 0.9f * cover(arc, c.px()) * smoothstep(-8, -22, q.y));
    });
    c.glow([&](V2 p) {
        const V2 q = p - (nose + V2{0, 24});
        if (q.y > 2) return Color{};
        const float arc = std::fabs(length(q * V2{0.9f, 1}) - 27);
        return fade(hex(0xffb040), 0.45f * falloff(arc, 4) * smoothstep(-8, -22, q.y));
    });
}

// ---- the laser -------------------------------------------------------------------------------

// One slice of the beam, stretched up the lane: a white core in a magenta sheath. The frames
// swell and narrow the core so the beam hums.
void draw_laser(Canvas& c, int frame) {
    constexpr std::array<float, 4> kCore{3.0f, 3.8f, 3.3f, 4.2f};
    const float core = kCore[static_cast<std::size_t>(frame % 4)];
    c.paint([&](V2 p) {
        const float dx = std::fabs(p.x - 24);
        // An outer haze, a saturated magenta sheath, then the white core.
        const float haze = 0.55f * falloff(dx, 24);
        const float sheath = 0.85f * smoothstep(core + 7.5f, core + 3.5f, dx);
        Color col = mix(kLaserCol, hex(0xffb0f0), smoothstep(core + 6, core, dx));
        col = mix(col, hex(0xffffff), smoothstep(core + 0.8f, core - 0.8f, dx));
        const float a = std::max({haze, sheath, cover(dx - core, c.px())});
        return fade(col, a);
    });
}

// The flare on the emitter at the foot of the beam (4 frames turn its rays).
void draw_laser_flare(Canvas& c, int frame) {
    const V2 ctr{24, 24};
    const float turn = static_cast<float>(frame) * kPi / 8;
    c.glow([&](V2 p) { return fade(kLaserCol, 0.8f * falloff(length(p - ctr), 22)); });
    c.glow([&](V2 p) {
        const V2 q = rotate(p - ctr, turn);
        const float rays =
            std::min(std::fabs(q.x) * 4 + std::fabs(q.y), std::fabs(q.y) * 4 + std::fabs(q.x));
        return fade(hex(0xffd6f6), 0.9f * falloff(rays, 20));
    });
    c.paint([&](V2 p) {
        const float d = sd_circle(p, ctr, 5.5f);
        return fade(hex(0xffffff), cover(d, c.px()));
    });
}

// ---- the bonus sign --------------------------------------------------------------------------

// A plate standing on the bottom edge, with swept wings and a lit window for the icon. Its
// origin is the middle of its bottom edge, so the plate rises above the point it is placed at.
void draw_signo_bonus(Canvas& c, int) {
    const V2 win{60, 28};
    const std::array<V2, 8> plate{V2{30, 8},  V2{90, 8},  V2{112, 30}, V2{104, 48},
                                  V2{80, 48}, V2{40, 48}, V2{16, 48},  V2{8, 30}};
    auto body = [&](V2 p) { return sd_polygon(p, plate) - 1.5f; };
    c.glow([&](V2 p) { return fade(hex(0x2ad8ff), 0.4f * falloff(std::max(body(p), 0.f), 4)); });
    c.paint([&](V2 p) { return fade(hex(0x03081a), cover(body(p) - 1.2f, c.px())); });
    c.paint([&](V2 p) {
        const float d = body(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = mix(hex(0x24345e), hex(0x0c1430), clamp01((p.y - 8) / 40));
        // Cyan trim along the edge and two chevrons on each wing pointing at the window.
        col = mix(col, hex(0x6ae8ff), cover(std::fabs(d + 2.2f) - 0.7f, c.px()));
        const V2 q = mirror_x(p, 60);
        for (float cx : {92.f, 101.f}) {
            const float chev = std::min(sd_segment(q, V2{cx, 22}, V2{cx - 5, 29}),
                                        sd_segment(q, V2{cx - 5, 29}, V2{cx, 36})) -
                               1.3f;
            col = mix(col, hex(0x6ae8ff), (cx < 95 ? 0.9f : 0.5f) * cover(chev, c.px()));
        }
        return fade(col, a);
    });
    // The window the icon sits in.
    c.paint([&](V2 p) {
        const float d = sd_circle(p, win, 17.5f);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = mix(hex(0x14284e), hex(0x040a1c), clamp01(length(p - win) / 17.5f));
        col = mix(col, hex(0xa8f2ff), 0.9f * cover(std::fabs(d + 0.8f) - 0.6f, c.px()));
        return fade(col, a);
    });
}

}  // namespace velkoran::art
