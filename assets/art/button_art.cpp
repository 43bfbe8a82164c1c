// The player's weapons and controls in their starter looks: the shot of skin 2001, the
// accelerate button of skin 3001 and the fire button of skin 4001. Each look is a function of
// its skin number's parameters, so the other skins of a series can reuse the painters.
#include <array>

#include "assets/art/art_draw.h"
#include "assets/art/control_looks.h"

namespace velkoran::art {

namespace {

constexpr V2 kBtnC{32, 32};
constexpr float kBtnR = 29.5f;   // outer rim
constexpr float kFaceR = 22.5f;  // the face inside the rim

// A round metal button: a dark outline, a bevelled rim lit from the top left, and a face whose
// colour says the button's state. `glow` (0..1) lights the rim's outer halo.
void paint_button_base(Canvas& c, Color face_top, Color face_bottom, Color halo, float glow) {
    if (glow > 0) {
        c.glow([&](V2 p) {
            const float d = length(p - kBtnC) - kBtnR;
            return fade(halo, 0.5f * glow * falloff(std::max(d, 0.f), 3.2f));
        });
    }
    c.paint([&](V2 p) { return fade(hex(0x070b1c), cover(length(p - kBtnC) - kBtnR, c.px())); });
    // Rim: brushed steel, bright on the top-left, dark on the bottom-right.
    c.paint([&](V2 p) {
        const V2 q = p - kBtnC;
        const float r = length(q);
        const float a = cover(r - (kBtnR - 1.2f), c.px());
        if (a <= 0) return Color{};
        const float lit = clamp01(0.5f - 0.5f * dot(normalize(q), normalize(V2{1, 1.2f})));
        Color col = mix(hex(0x3a4462), hex(0xd8e0f0), lit);
        const float ring = std::fabs(r - (kBtnR - 4.2f));
        col = mix(col, hex(0xffffff), 0.35f * smoothstep(1.2f, 0, ring) * lit);
        return fade(col, a);
    });
    // A dark groove between rim and face.
    c.paint([&](V2 p) {
        return fade(hex(0x0b1022), cover(length(p - kBtnC) - (kFaceR + 1.6f), c.px()));
    });
    // The face: a shallow dome.
    c.paint([&](V2 p) {
        const V2 q = p - kBtnC;
        const float d = length(q) - kFaceR;
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((q.y + kFaceR) / (2 * kFaceR));
        Color col = mix(face_top, face_bottom, smoothstep(0, 1, t));
        // A soft highlight on the upper left, a darker lip all round.
        const float hl = falloff(length(q - V2{-7, -9}), 16);
        col = mix(col, hex(0xffffff), 0.22f * hl);
        col = shade(col, 1 - 0.3f * smoothstep(2.5f, 0, -d));
        return fade(col, a);
    });
}

// The double chevron of the accelerate button, pointing up.
float sd_chevrons(V2 p) {
    auto chevron = [](V2 q, float y0) {
        const V2 tip{32, y0}, l{21.5f, y0 + 9.5f}, r{42.5f, y0 + 9.5f};
        return std::min(sd_segment(q, l, tip), sd_segment(q, tip, r)) - 2.6f;
    };
    return std::min(chevron(p, 19.5f), chevron(p, 29.5f));
}

}  // namespace

// ---- the shot, skin 2001 ---------------------------------------------------------------------

// A plasma bolt with a white-hot head and a short flickering tail.
void paint_shot(Canvas& c, int frame, const ShotLook& look) {
    // Drawn in a 14 x 36 design space, laid on the 18 x 46 canvas 1.3 times larger.
    constexpr float kS = 1.3f;
    auto design = [](V2 p) { return (p - V2{9, 10.4f}) / kS + V2{7, 8}; };
    constexpr std::array<float, 3> kTail{9.5f, 12.0f, 10.6f};
    const float tail = kTail[static_cast<std::size_t>(frame % 3)];
    const V2 head{7, 8}, end{7, 8 + tail + 8};
    c.glow([&](V2 p) {
        const float d = sd_taper(design(p), head, end, 4.2f, 1.0f) * kS;
        return fade(look.glow, 0.6f * falloff(std::max(d, 0.f), 5.5f));
    });
    c.paint([&](V2 p) {
        const V2 q = design(p);
        const float d = sd_taper(q, head, end, 3.6f, 0.7f) * kS;
        const float t = clamp01((q.y - head.y) / (end.y - head.y));
        return fade(mix(look.body, look.tail, t), cover(d, c.px()) * (1 - 0.55f * t));
    });
    c.paint([&](V2 p) {
        const float d = sd_taper(design(p), head, head + V2{0, tail * 0.7f}, 2.4f, 0.6f) * kS;
        return fade(look.head, cover(d, c.px()));
    });
    // A spark ring round the head, turning a little every frame.
    const float phase = static_cast<float>(frame) * 1.1f;
    c.glow([&](V2 p) {
        const V2 q = design(p) - head;
        const float ring = std::fabs(length(q * V2{1, 1.6f}) - 4.6f) * kS;
        const float sweep = 0.5f + 0.5f * std::cos(std::atan2(q.y, q.x) * 2 + phase);
        return fade(mix(look.head, look.glow, 0.3f), 0.5f * sweep * falloff(ring, 1.5f));
    });
}

void draw_disparo_nave2001(Canvas& c, int frame) {
    paint_shot(c, frame, kShot2001);
}

// ---- the accelerate button, skin 3001 --------------------------------------------------------

// Frame 0 unlit: cool steel with grey chevrons. Frame 1 lit: an amber face, white-hot chevrons
// and a warm halo, readable from the corner of the eye.
void paint_accelerate_button(Canvas& c, int frame, const AccelerateLook& look) {
    const bool lit = frame == 1;
    if (lit)
        paint_button_base(c, look.lit_top, look.lit_bottom, look.halo, 1.6f);
    else
        paint_button_base(c, look.face_top, look.face_bottom, look.halo, 0);
    if (lit) {
        c.glow([&](V2 p) {
            return fade(look.mark_lit, 0.6f * falloff(std::max(sd_chevrons(p), 0.f), 4));
        });
    }
    // A dark inset under the chevrons so they read as engraved on the face.
    c.paint([&](V2 p) {
        return fade(shade(lit ? look.lit_bottom : look.face_bottom, 0.45f),
                    0.8f * cover(sd_chevrons(p - V2{0.6f, 0.9f}), c.px()));
    });
    c.paint([&](V2 p) {
        const float d = sd_chevrons(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 18) / 24);
        Color col =
            lit ? mix(hex(0xffffff), look.mark_lit, t) : mix(look.mark, shade(look.mark, 0.65f), t);
        return fade(col, a);
    });
}

void draw_boton_acelerar3001(Canvas& c, int frame) {
    paint_accelerate_button(c, frame, kAccelerate3001);
}

// ---- the fire button, skin 4001 --------------------------------------------------------------

// Five charge segments round the face fill clockwise from the top, one per frame; frame 5 is
// full: every segment lit, the face red-hot and haloed, the bolt in the middle white.
void paint_fire_button(Canvas& c, int frame, const FireLook& look) {
    const int lit_segments = std::clamp(frame, 0, 5);
    const bool full = lit_segments == 5;
    if (full)
        paint_button_base(c, look.full_top, look.full_bottom, look.halo, 1);
    else
        paint_button_base(c, look.face_top, look.face_bottom, look.halo, 0);

    // The charge ring sits in the groove of the face, segment k spanning 72 degrees from the top.
    constexpr float kRingR = 17.8f, kRingW = 2.6f;
    constexpr float kSeg = 2 * kPi / 5, kGap = 0.16f;
    auto segment_of = [&](V2 p) {
        const V2 q = p - kBtnC;
        float ang = std::atan2(q.x, -q.y);  // 0 at the top, growing clockwise
        if (ang < 0) ang += 2 * kPi;
        const int k = static_cast<int>(ang / kSeg);
        const float local = ang - static_cast<float>(k) * kSeg;
        // Distance to the segment's angular ends, as an arc length, for a clean gap.
        const float edge = std::min(local - kGap / 2, kSeg - kGap / 2 - local) * kRingR;
        const float d = std::max(std::fabs(length(q) - kRingR) - kRingW, -edge);
        return std::pair<int, float>{std::min(k, 4), d};
    };
    const Color on = full ? look.charge_full : look.charge;
    const Color off = shade(look.face_bottom, 0.45f);
    c.glow([&](V2 p) {
        const auto [k, d] = segment_of(p);
        if (k >= lit_segments) return Color{};
        return fade(on, 0.5f * falloff(std::max(d, 0.f), 3.2f));
    });
    c.paint([&](V2 p) {
        const auto [k, d] = segment_of(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = k < lit_segments ? mix(on, hex(0xffffff), full ? 0.2f : 0.35f) : off;
        return fade(col, a);
    });

    // The bolt in the middle: a lightning flash, dim while charging, white when ready.
    const std::array<V2, 6> bolt{V2{34.5f, 20}, V2{26.5f, 33.5f}, V2{31.5f, 33.5f},
                                 V2{29, 44},    V2{37.5f, 30},    V2{32.5f, 30}};
    auto sd_bolt = [&](V2 p) { return sd_polygon(p, bolt) - 0.5f; };
    if (full) {
        c.glow([&](V2 p) {
            return fade(look.bolt_full, 0.6f * falloff(std::max(sd_bolt(p), 0.f), 4));
        });
    }
    if (!full) {
        // Engraved while charging: a shadow under the bolt.
        c.paint([&](V2 p) { return fade(off, 0.8f * cover(sd_bolt(p - V2{0.7f, 0.9f}), c.px())); });
    }
    const float charge = static_cast<float>(lit_segments) / 5;
    c.paint([&](V2 p) {
        const float d = sd_bolt(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = full ? mix(hex(0xffffff), look.bolt_full, clamp01((p.y - 20) / 24))
                         : mix(shade(look.bolt, 0.55f), look.bolt, charge);
        return fade(col, a);
    });
}

void draw_boton_disparo4001(Canvas& c, int frame) {
    paint_fire_button(c, frame, kFire4001);
}

}  // namespace velkoran::art
