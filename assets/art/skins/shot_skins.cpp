// Shot skins 2 to 10: nine projectiles with their own shapes (twin needles, an orb, a spinning
// star, chevrons, a crescent, a missile, lightning, a fireball, a helix). Each flies nose up on a
// 16 x 32 canvas and loops over four frames; every one has a white-hot core and a coloured glow so
// it reads over the rocks and the star field alike.
#include <array>
#include <cmath>

#include "assets/art/skins/skin_draw.h"

namespace velkoran::art {

namespace {

// Draws one animation frame of a chosen shot skin. draw_shot_skin picks a painter by index, and
// the painter describes its shape as distance functions, negative inside and positive outside,
// which the canvas callbacks turn into coverage and colour for a point. Calls run from back to
// front: wake and halo first, then body, then highlights, so reordering them changes what hides
// what. Nothing is remembered between calls; motion comes entirely from the frame number, with y
// growing downward, towards the tail.
constexpr float kCx = kShotSkinW / 2.f;

// Uses floor instead of truncation, so negative input wraps upward too: -0.25 gives 0.75.
float fract01(float v) {
    return v - std::floor(v);
}

struct Energy {
    Color glow, body, core;
};

// A glowing shape: a soft halo, the coloured body, then a hot core inset by `core_inset`.
template <class Sd>
void energy(Canvas& c, const Energy& e, Sd sd, float halo, float core_inset, float strength = 1) {
    // Clamping the distance at 0 gives the whole interior the full halo value, so the glow only
    // falls off outside the edge. `strength` scales this layer alone; body and core ignore it.
    c.glow(
        [&](V2 p) { return fade(e.glow, 0.7f * strength * falloff(std::max(sd(p), 0.f), halo)); });
    c.paint([&](V2 p) { return fade(e.body, cover(sd(p), c.px())); });
    // Adding to the distance pulls the edge inward: with an inset of 0.8, only points at least 0.8
    // deep count as inside. Parts of a shape thinner than that get no core.
    c.paint([&](V2 p) { return fade(e.core, cover(sd(p) + core_inset, c.px())); });
}

// A trail fading downward from `top` to `bottom`, `w` wide at its top.
void trail(Canvas& c, Color col, V2 top, float bottom, float w, float strength) {
    // `bottom` must lie below `top.y`, since their difference is a divisor. `w` acts as a
    // half-width and narrows to a quarter of itself, so `half` stays above zero. Squaring the
    // alpha softens the sides: halfway down the centre line at strength 0.7, 0.35 becomes about
    // 0.12.
    c.paint([&](V2 p) {
        if (p.y < top.y || p.y > bottom) return Color{};
        const float t = (p.y - top.y) / (bottom - top.y);
        const float half = w * (1 - 0.75f * t);
        const float a = clamp01(1 - std::fabs(p.x - top.x) / half) * (1 - t) * strength;
        return fade(col, a * a);
    });
}

void twin_needles(Canvas& c, int frame) {
    const Energy e{hex(0x3a9aff), hex(0x7cc8ff), hex(0xf4fbff)};
    // The two needles take turns to lead.
    const float lead = frame % 2 ? 1.6f : 0;
    for (int side = 0; side < 2; ++side) {
        const float x = side ? 11.2f : 4.8f;
        // A positive offset moves a needle down, so the other one leads. Frames 0 and 2 are level,
        // frame 1 drops the left needle by 1.6 and frame 3 drops the right one.
        const float dy = (side == frame / 2 % 2) ? lead : 0;
        trail(c, hex(0x2a6aff, 0.8f), V2{x, 20 + dy}, 30, 1.6f, 0.7f);
        energy(
            c, e,
            [&](V2 p) {
                return sd_taper(p, V2{x, 22 + dy}, V2{x, 4 + dy}, 1.1f, 1.6f);
            },
            3.2f, 0.8f);
    }
}

void plasma_orb(Canvas& c, int frame) {
    const V2 at{kCx, 9};
    const float r = 4.6f + (frame % 2 ? 0.4f : 0);
    trail(c, hex(0x4aff7a, 0.9f), V2{kCx, 10}, 31, 4.2f, 0.75f);
    c.glow([&](V2 p) { return fade(hex(0x2aff6a), 0.8f * falloff(length(p - at), r + 4.5f)); });
    c.paint([&](V2 p) {
        const float d = sd_circle(p, at, r);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // A swirl inside the orb, turning a quarter per frame.
        const V2 q = p - at;
        // The angle is doubled below, which makes two arms and hides the jump of atan2 between -pi
        // and pi. A quarter turn therefore swaps light and dark arms, and frames 0 and 2 share one
        // pattern.
        const float ang = std::atan2(q.y, q.x) + static_cast<float>(frame) * kPi / 2;
        const float swirl = 0.5f + 0.5f * std::sin(ang * 2 + length(q) * 1.6f);
        Color col = mix(hex(0x18c850), hex(0xb8ffc8), swirl * smoothstep(r, 0, length(q)));
        col = mix(col, hex(0xffffff), smoothstep(2.2f, 0.4f, length(q - V2{-1.2f, -1.4f})));
        return fade(col, a);
    });
    // Sparks shed into the wake.
    for (int i = 0; i < 3; ++i) {
        // Four frames add 4/12, exactly the 1/3 spacing between sparks, so in height and fade each
        // spark arrives where the next began: spark 0 goes from 0 towards 1/3, where spark 1
        // starts.
        const float t = fract01(static_cast<float>(i) / 3 + static_cast<float>(frame) / 12);
        const V2 s{kCx + std::sin(static_cast<float>(i) * 2.4f + t * 6) * 3.2f, 14 + t * 15};
        c.paint([&](V2 p) {
            return fade(hex(0xd8ffe0), (1 - t) * cover(sd_circle(p, s, 0.8f), c.px()));
        });
    }
}

void shuriken(Canvas& c, int frame) {
    const V2 at{kCx, 10};
    const float turn = static_cast<float>(frame) * kPi / 8;  // a 4-pointed star repeats every 90°
    auto star = [&](V2 p) {
        // Turning the sample point backwards is what turns the star forwards.
        const V2 q = rotate(p - at, -turn);
        const float ang = std::atan2(q.y, q.x);
        const float r = length(q);
        // Points out to 6.4, waist in to 2.4, with curved (thrown-blade) edges.
        const float k = std::pow(std::fabs(std::cos(2 * ang + 0.35f * std::sin(4 * ang))), 3.f);
        // This is the gap along the radius, not the true distance to the edge, so offsets such as
        // the 0.7 outline grow the star outward from its centre.
        return r - (2.4f + 4.0f * k);
    };
    trail(c, hex(0xb04aff, 0.8f), V2{kCx, 12}, 30, 4.6f, 0.6f);
    c.glow([&](V2 p) { return fade(hex(0xa040ff), 0.6f * falloff(std::max(star(p), 0.f), 3.5f)); });
    c.paint([&](V2 p) { return fade(hex(0x2a0850), cover(star(p) - 0.7f, c.px())); });
    c.paint([&](V2 p) {
        const float d = star(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // Uses the unrotated offset, so the highlight stays on the upper left while the blades
        // turn beneath it.
        const V2 q = p - at;
        Color col = mix(hex(0xe8c8ff), hex(0x8a3ae0), smoothstep(0, 6, length(q)));
        col = mix(col, hex(0xffffff),
                  0.7f * smoothstep(-0.2f, 0.8f, -q.x - q.y) * smoothstep(1.2f, 0, -d));
        col = mix(col, hex(0x3a0a6a), cover(length(q) - 1.1f, c.px()));
        return fade(col, a);
    });
}

void chevrons(Canvas& c, int frame) {
    auto chevron = [](V2 p, float y) {
        // Folding x about the centre line lets one segment, from the tip down to the right, serve
        // as both arms.
        const V2 q{std::fabs(p.x - kCx), p.y - y};
        return sd_segment(q, V2{0, 0}, V2{5.6f, 4.6f}) - 1.5f;
    };
    trail(c, hex(0xffb020, 0.8f), V2{kCx, 16}, 31, 3.0f, 0.7f);
    for (int i = 0; i < 3; ++i) {
        const float y = 3.5f + static_cast<float>(i) * 5.2f;
        // The brightest chevron runs from the back to the front.
        const float k = (2 - i) == frame % 3 ? 1.f : 0.55f;
        const Energy e{hex(0xffa010), shade(hex(0xffc030), 0.7f + 0.3f * k), hex(0xfffbe0)};
        energy(
            c, e, [&](V2 p) { return chevron(p, y); }, 3.0f, 0.8f + 0.1f * k, k);
    }
}

void crescent(Canvas& c, int frame) {
    auto arc = [](V2 p, float y, float r, float t) {
        const V2 at{kCx, y + r};
        // A band reaching `t` to each side of the circle, so it is 2t thick.
        const float ring = std::fabs(length(p - at) - r) - t;
        // Only the upper part of the ring: a crescent opening downward.
        const float cut = (p.y - at.y) + r * 0.35f;
        return std::max(ring, cut);
    };
    const float wave = static_cast<float>(frame % 4);
    for (int echo = 2; echo >= 1; --echo) {
        // The echoes fall back as the loop runs, the farther one twice as fast: from 16 to 18.4,
        // against 10.5 to 11.7.
        const float y = 5 + static_cast<float>(echo) * (5.5f + wave * 0.4f);
        const float k = 0.45f / static_cast<float>(echo);
        c.paint(
            [&](V2 p) { return fade(hex(0x40e8ff), k * cover(arc(p, y, 6.2f, 0.7f), c.px())); });
    }
    const Energy e{hex(0x20d0ff), hex(0x70f0ff), hex(0xffffff)};
    energy(
        c, e, [&](V2 p) { return arc(p, 3.5f, 6.6f, 1.6f); }, 3.4f, 0.9f);
}

void missile(Canvas& c, int frame) {
    // The frame indexes the table directly, without wrapping, so it must be 0 to 3. The longest
    // flame ends near y = 31, just inside the canvas.
    const float flick = std::array<float, 4>{0, 1.4f, 0.6f, 1.9f}[static_cast<std::size_t>(frame)];
    const V2 base{kCx, 22.6f};
    c.glow([&](V2 p) {
        const float d = sd_taper(p, base, base + V2{0, 6 + flick}, 2.4f, 0.4f);
        return fade(hex(0xff6a1a), 0.7f * falloff(std::max(d, 0.f), 3.5f));
    });
    c.paint([&](V2 p) {
        const float d = sd_taper(p, base, base + V2{0, 6 + flick}, 2.2f, 0.4f);
        const float t = clamp01((p.y - base.y) / (6 + flick));
        return fade(mix(hex(0xfff2c0), hex(0xff5a14), t), cover(d, c.px()) * (1 - 0.4f * t));
    });
    auto fins = [](V2 p) {
        // Mirroring lets one right-hand outline serve both fins. Its inner edge at x = 9 lies
        // under the hull, which is painted later and covers the joint.
        const V2 q = mirror_x(p, kCx);
        const std::array<V2, 4> fin{V2{9, 16}, V2{13.4f, 21}, V2{13.4f, 23.4f}, V2{9, 22}};
        return sd_polygon(q, fin) - 0.3f;
    };
    auto body = [](V2 p) {
        return std::min(sd_capsule(p, V2{kCx, 8}, V2{kCx, 22}, 2.6f),
                        sd_taper(p, V2{kCx, 9}, V2{kCx, 2.6f}, 2.6f, 0.5f));
    };
    // Growing the union of fins and hull gives one dark outline around the missile, with no line
    // between the parts.
    c.paint([&](V2 p) {
        return fade(hex(0x1a0a0e), cover(std::min(fins(p), body(p)) - 0.8f, c.px()));
    });
    c.paint([&](V2 p) {
        const float d = fins(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        return fade(shade(hex(0xd8283a), p.x < kCx ? 1.f : 0.75f), a);
    });
    c.paint([&](V2 p) {
        const float d = body(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // Position across the hull, from -1 to 1. Soft edge pixels can lie beyond the radius, and
        // the clamp keeps the square root below from going negative.
        const float u = std::clamp((p.x - kCx) / 2.6f, -1.f, 1.f);
        // Shades the hull as a cylinder lit from the left: 0.6 at the left edge, 0.9 in the middle
        // and 0 at the right edge.
        const float lam = clamp01(-0.5f * u + 0.8f * std::sqrt(1 - u * u) + 0.1f);
        Color col = mix(hex(0x8a90a0), hex(0xffffff), lam);
        col = mix(col, shade(hex(0xe8283a), 0.6f + 0.5f * lam), cover(p.y - 7.5f, c.px()));
        col = mix(col, shade(hex(0xe8283a), 0.6f + 0.5f * lam),
                  cover(std::fabs(p.y - 15) - 0.8f, c.px()));
        return fade(col, a);
    });
}

void lightning(Canvas& c, int frame) {
    // A zigzag that re-strikes every frame.
    std::array<V2, 7> pts{};
    for (int i = 0; i < 7; ++i) {
        // Seeding with point and frame gives each frame its own bolt, the same one whenever that
        // frame is drawn.
        const float j = hash01(i, frame, 4242) - 0.5f;
        const float side = i % 2 ? 1.f : -1.f;
        pts[static_cast<std::size_t>(i)] =
            V2{kCx + (i == 0 ? 0 : side * (2.4f + 1.6f * j)), 2.5f + static_cast<float>(i) * 4.3f};
    }
    auto bolt = [&](V2 p) {
        float d = 1e3f;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            // The radius falls from 1.5 to 0.7 over six segments. The core inset is also 0.7, so
            // the white core thins to nothing at the tail.
            const float r = 1.5f - 0.16f * static_cast<float>(i);
            d = std::min(d, sd_capsule(p, pts[i], pts[i + 1], r));
        }
        return d;
    };
    const Energy e{hex(0x8a6aff), hex(0xc8b8ff), hex(0xffffff)};
    energy(c, e, bolt, 4.2f, 0.7f);
    c.glow([&](V2 p) { return fade(hex(0xe0d8ff), 0.8f * falloff(length(p - pts[0]), 4.5f)); });
}

void fireball(Canvas& c, int frame) {
    const V2 head{kCx, 8.5f};
    auto flame = [&](V2 p) {
        // Radius shrinking down the tail, edges licked by noise that moves each frame.
        const float t = clamp01((p.y - head.y) / 22);
        // The square root narrows the tail quickly at first: a quarter of the way down, the radius
        // is already 2.8.
        const float r = (p.y < head.y ? 5.0f : mixf(5.0f, 0.6f, std::sqrt(t)));
        // Subtracting the frame slides the noise down the tail, by about 3.8 units a frame.
        const float n = fbm(V2{p.x * 0.7f, p.y * 0.45f - static_cast<float>(frame) * 1.7f}, 3, 19);
        const V2 c0{kCx + std::sin(p.y * 0.5f + static_cast<float>(frame) * 1.6f) * t * 1.6f,
                    std::max(p.y, head.y)};
        // Above the head centre this is a round cap; below it, only the sideways distance counts.
        // Sway and noise are scaled by t, so the head stays round and steady while the tail
        // flickers.
        return length(V2{p.x - c0.x, p.y < head.y ? p.y - head.y : 0}) - r + (n - 0.5f) * 3.0f * t;
    };
    c.glow(
        [&](V2 p) { return fade(hex(0xff6a10), 0.7f * falloff(std::max(flame(p), 0.f), 3.6f)); });
    c.paint([&](V2 p) {
        const float d = flame(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - head.y + 4) / 24);
        Color col = mix(hex(0xffd040), hex(0xe02a08), smoothstep(0.05f, 0.8f, t));
        col = mix(col, hex(0xfff6d0), smoothstep(-1.0f, -3.2f, d) * (1 - t));
        return fade(col, a * (1 - 0.35f * t));
    });
}

void helix(Canvas& c, int frame) {
    // A quarter turn per frame completes one full turn in four, so the loop closes without a jump.
    const float phase = static_cast<float>(frame) * kPi / 2;
    const Color cols[2] = {hex(0xff4fb0), hex(0x3affd8)};
    // Draw the strand that is behind first: each strand is in front for half a turn.
    for (int pass = 0; pass < 2; ++pass) {
        for (int s = 0; s < 2; ++s) {
            const float off = static_cast<float>(s) * kPi;
            auto strand = [&](V2 p, float* front) {
                // One angle drives both axes: its sine moves the strand sideways and its cosine is
                // the depth, positive towards the viewer. The half-turn offset puts the strands on
                // opposite sides.
                const float ang = p.y * 0.55f + phase + off;
                *front = std::cos(ang);
                const float taper = smoothstep(29, 6, p.y);
                const float x = kCx + std::sin(ang) * 4.2f * (0.4f + 0.6f * taper);
                // The sideways gap overstates the distance to a slanting strand, and the 0.8
                // factor reduces it.
                return (std::fabs(p.x - x) - (0.9f + 0.6f * taper)) * 0.8f;
            };
            c.glow([&](V2 p) {
                float front = 0;
                const float d = strand(p, &front);
                // Pass 0 keeps the parts facing away and pass 1 those facing the viewer. The paint
                // step repeats this test, so each halo stays in the same layer as its strand.
                if ((front > 0) != (pass == 1) || p.y < 3 || p.y > 30) return Color{};
                return fade(cols[s],
                            0.35f * smoothstep(30, 6, p.y) * falloff(std::max(d, 0.f), 2.5f));
            });
            c.paint([&](V2 p) {
                float front = 0;
                const float d = strand(p, &front);
                if ((front > 0) != (pass == 1) || p.y < 3 || p.y > 30) return Color{};
                const Color col = mix(shade(cols[s], 0.6f), mix(cols[s], hex(0xffffff), 0.5f),
                                      0.5f + 0.5f * front);
                return fade(col, cover(d, c.px()) * smoothstep(31, 12, p.y));
            });
        }
    }
    // The head where the strands meet.
    const Energy e{hex(0xffffff), hex(0xffd0f0), hex(0xffffff)};
    energy(
        c, e,
        [](V2 p) {
            return sd_circle(p, V2{kCx, 4.6f}, 2.4f);
        },
        3.6f, 1.0f);
}

}  // namespace

void draw_shot_skin(Canvas& c, int frame, int index) {
    // Out-of-range indices fall back to the nearest skin: 1 draws the needles and 11 the helix.
    // After the clamp, the default case is reached only by 10.
    switch (std::clamp(index, 2, 10)) {
        case 2:
            return twin_needles(c, frame);
        case 3:
            return plasma_orb(c, frame);
        case 4:
            return shuriken(c, frame);
        case 5:
            return chevrons(c, frame);
        case 6:
            return crescent(c, frame);
        case 7:
            return missile(c, frame);
        case 8:
            return lightning(c, frame);
        case 9:
            return fireball(c, frame);
        default:
            return helix(c, frame);
    }
}

}  // namespace velkoran::art
