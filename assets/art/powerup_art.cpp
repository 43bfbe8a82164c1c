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

// A beam bursting up out of a starburst: the flash at the source, the beam narrowing as it
// goes, and a spark where it ends.
void paint_laser_icon(Canvas& c, V2 at, float k) {
    auto beam = [&](V2 p) {
        const V2 q = (p - at) / k;
        return sd_taper(q, V2{0, 8}, V2{0, -12.5f}, 3.6f, 1.3f) * k;
    };
    auto rays = [](V2 q, float turn) {
        const V2 r = rotate(q, turn);
        return std::min(std::fabs(r.x) * 3.2f + std::fabs(r.y),
                        std::fabs(r.y) * 3.2f + std::fabs(r.x));
    };
    const V2 source{0, 8};
    c.glow([&](V2 p) { return fade(kLaserCol, 0.8f * falloff(std::max(beam(p), 0.f), 6 * k)); });
    c.glow([&](V2 p) {
        const V2 q = (p - at) / k - source;
        return fade(kLaserCol, 0.9f * falloff(std::min(rays(q, 0), rays(q, kPi / 4) * 1.6f), 15));
    });
    c.paint([&](V2 p) { return fade(hex(0x2a0632), 0.9f * cover(beam(p) - 1.0f * k, c.px())); });
    c.paint([&](V2 p) {
        const float d = beam(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = (p - at) / k;
        return fade(mix(hex(0xffffff), hex(0xff7ae0), smoothstep(0.4f, 2.8f, std::fabs(q.x))), a);
    });
    c.glow([&](V2 p) {
        const V2 q = (p - at) / k - source;
        return fade(hex(0xffe6fa), falloff(rays(q, 0), 11));
    });
    c.paint([&](V2 p) {
        const V2 q = (p - at) / k - source;
        return fade(hex(0xffffff), cover(sd_circle(q, {0, 0}, 2.6f) * k, c.px()));
    });
    c.glow([&](V2 p) {
        const V2 q = (p - at) / k - V2{0, -12.5f};
        return fade(hex(0xffd0f6), 0.9f * falloff(rays(q, 0), 7));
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

// The boost wraps the ship in light rather than paint, so the hull stays readable: a bow wave
// arching over the nose, a rim of flame down both flanks, speed streaks beside the wings and a
// long plume out of the tail. The origin is 8 px above the ship's centre: the nose sits at y 15
// of the canvas and the tail at y 93. Four frames flicker the flames and run the streaks.
void draw_boost(Canvas& c, int frame) {
    constexpr std::array<float, 4> kLen{1.0f, 1.15f, 0.92f, 1.08f};
    const float len = kLen[static_cast<std::size_t>(frame % 4)];
    const float run = static_cast<float>(frame) * 7.f;
    constexpr float kCx = 44;
    const V2 bow{kCx, 44};  // the centre of the bow wave's arc
    // Rim of flame: a glow that hugs the outline of an elongated sheath round the hull.
    auto sheath = [&](V2 p) { return sd_taper(p, V2{kCx, 42}, V2{kCx, 104}, 30, 10); };
    c.glow([&](V2 p) {
        const float d = sheath(p);
        const float t = clamp01((p.y - 14) / 90);
        const float lick =
            0.55f +
            0.45f * fbm(V2{p.x * 0.2f, p.y * 0.09f - static_cast<float>(frame) * 1.9f}, 3, 41u);
        const Color col = mix(hex(0xffc24a), hex(0xff4a12), t);
        return fade(col, 1.0f * lick * falloff(std::fabs(d), 6.f) * smoothstep(0.05f, 0.3f, t) *
                             (1 - 0.5f * t));
    });
    // The bow wave: a bright arc over the nose, fading down the sides.
    c.glow([&](V2 p) {
        const V2 q = p - bow;
        if (q.y > 4) return Color{};
        const float arc = std::fabs(length(q * V2{0.95f, 1}) - 29);
        return fade(hex(0xffd27a), 0.8f * falloff(arc, 5) * smoothstep(4, -24, q.y));
    });
    c.paint([&](V2 p) {
        const V2 q = p - bow;
        if (q.y > 0) return Color{};
        const float arc = std::fabs(length(q * V2{0.95f, 1}) - 29) - 0.9f;
        return fade(hex(0xfff6dc), 0.95f * cover(arc, c.px()) * smoothstep(-6, -24, q.y));
    });
    // Speed streaks beside the wings, running back a little every frame.
    for (int i = 0; i < 6; ++i) {
        const float side = i % 2 ? 1.f : -1.f;
        const float sx = kCx + side * (33 + 3.5f * static_cast<float>(i / 2));
        const float y0 = std::fmod(30 + 23 * static_cast<float>(i) + run, 80.f) + 22;
        const V2 a{sx, y0}, b{sx, y0 + 16 + 3 * static_cast<float>(i % 3)};
        c.glow(
            [&](V2 p) { return fade(hex(0xffd9a0), 0.8f * falloff(sd_segment(p, a, b), 2.2f)); });
    }
    // The plume out of the tail.
    const V2 tail{kCx, 92}, tip{kCx, 92 + 36 * len};
    c.glow([&](V2 p) {
        const float d = sd_taper(p, tail, tip, 11, 2);
        const float t = clamp01((p.y - tail.y) / (tip.y - tail.y));
        return fade(mix(hex(0xffb040), hex(0xff3010), t),
                    0.85f * (1 - 0.6f * t) * falloff(std::max(d, 0.f), 7));
    });
    c.paint([&](V2 p) {
        const float d = sd_taper(p, tail, tip, 8, 1);
        const float t = clamp01((p.y - tail.y) / (tip.y - tail.y));
        const Color col = mix(hex(0xfff0c0), hex(0xff5a18), smoothstep(0.1f, 0.9f, t));
        return fade(col, cover(d, c.px()) * (0.9f - 0.6f * t));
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
