// The craft: the player's ship and the two UFO kinds.
#include <array>

#include "assets/art/art_draw.h"

namespace velkoran::art {

namespace {

// ---- Ship1001 --------------------------------------------------------------------------------

constexpr float kShipCx = 24;
// Coordinates are in pixels with y growing downward, so the nose has the smaller y. kHullW is a
// half width: at its widest the hull spans 13.2 px about kShipCx.
constexpr float kNoseY = 2.8f, kTailY = 40.6f, kHullW = 6.6f;

// The half width follows two parabolas that meet at s = 0.52, about y = 22.5, where both give
// kHullW with zero slope, so the outline has no kink. At y = 12.63, s is 0.26 and u is 0.5, giving
// 6.6 * 0.75 = 4.95. The rear curve narrows to 80 percent, 5.28, at the tail. The clamp holds the
// end values for any y beyond nose or tail.
float fuselage_half(float y) {
    const float s = clamp01((y - kNoseY) / (kTailY - kNoseY));
    if (s < 0.52f) {
        const float u = s / 0.52f;
        return kHullW * (1 - (1 - u) * (1 - u));
    }
    const float u = (s - 0.52f) / 0.48f;
    return kHullW * (1 - 0.2f * u * u);
}

// Samples fuselage_half at 29 heights, going down the right side and back up the left, so the
// points run round the hull in one continuous loop. Reversing only one of the loops would make the
// polygon cross itself.
std::vector<V2> fuselage_outline() {
    constexpr int kSteps = 28;
    std::vector<V2> pts;
    for (int i = 0; i <= kSteps; ++i) {
        const float y = kNoseY + (kTailY - kNoseY) * static_cast<float>(i) / kSteps;
        pts.push_back({kShipCx + fuselage_half(y), y});
    }
    for (int i = kSteps; i >= 0; --i) {
        const float y = kNoseY + (kTailY - kNoseY) * static_cast<float>(i) / kSteps;
        pts.push_back({kShipCx - fuselage_half(y), y});
    }
    return pts;
}

// Only the right wing is listed; draw_ship1001 mirrors the point about kShipCx to get the left
// one. The root at x = 27 lies inside the hull, so the fuselage painted later hides the joint.
const std::array<V2, 5> kWing{V2{27, 18.2f}, V2{44.2f, 34}, V2{44.6f, 39.6f}, V2{40.5f, 40.6f},
                              V2{27, 37.8f}};
// The nozzle starts at y = 38.8, above the tail at 40.6, so the fuselage overlaps it and no gap
// shows between them.
const std::array<V2, 4> kNozzle{V2{20, 38.8f}, V2{28, 38.8f}, V2{29.2f, 43.4f}, V2{18.8f, 43.4f}};
// The centre line of the right pod. The flame code starts the pod exhaust from kPodBottom, so
// moving the pod moves its flame too.
const V2 kPodTop{32.8f, 27.4f}, kPodBottom{32.8f, 39.4f};
constexpr float kPodR = 2.2f;

// The flame tip is shifted by wobble sideways and len downward from the base in the main nozzle.
struct Flame {
    float len, wobble;
};
// One entry per animation frame. Lengths alternate between shorter and longer, which makes the
// exhaust flicker; the tip lies at y = 51.8 in frame 0 and 55.0 in frame 3.
constexpr std::array<Flame, 4> kFlames{Flame{9.4f, 0.0f}, Flame{12.2f, 0.5f}, Flame{10.6f, -0.35f},
                                       Flame{12.6f, -0.6f}};

void draw_ship_flame(Canvas& c, int frame) {
    const Flame fl = kFlames[static_cast<std::size_t>(frame % 4)];
    const V2 base{kShipCx, 42.4f};
    const V2 tip = base + V2{fl.wobble, fl.len};
    const V2 pod_base{kPodBottom.x, kPodBottom.y + 1.8f};
    // Pod flames follow the main flame's length only weakly, and odd frames add 0.6. Frame 0 gives
    // about 3.5 px and frame 1 about 4.5 px.
    const float pod_len = 2.2f + 0.14f * fl.len + (frame % 2 ? 0.6f : 0);
    auto outer = [&](V2 p) { return sd_taper(p, base, tip, 4.0f, 0.6f); };
    auto pods = [&](V2 p) {
        const V2 q = mirror_x(p, kShipCx);
        return sd_taper(q, pod_base, pod_base + V2{0, pod_len}, 1.5f, 0.4f);
    };
    c.glow([&](V2 p) {
        // Adding 0.5 to the pod distance makes their glow a little weaker than the main one. The
        // max below treats points inside the flame as distance zero, so the falloff never gets a
        // negative distance.
        const float d = std::min(outer(p), pods(p) + 0.5f);
        const float t = clamp01((p.y - base.y) / (fl.len + 1));
        return fade(hex(0xff7a1e), 0.6f * (1 - t) * falloff(std::max(d, 0.f), 4.5f));
    });
    c.paint([&](V2 p) {
        const float d = std::min(outer(p), pods(p));
        const float t = clamp01((p.y - base.y) / fl.len);
        Color col = mix(hex(0xffc25a), hex(0xff5a14), smoothstep(0.1f, 0.9f, t));
        // Opacity drops to half at the tip, so the sky shows through the end of the flame.
        return fade(col, cover(d, c.px()) * (1 - 0.5f * t));
    });
    c.paint([&](V2 p) {
        // The tongue covers 62 percent of the length and takes 60 percent of the wobble, which
        // keeps it close to the centre line of the leaning outer flame.
        const float d = sd_taper(p, base, base + V2{fl.wobble * 0.6f, fl.len * 0.62f}, 2.7f, 0.5f);
        const float t = clamp01((p.y - base.y) / (fl.len * 0.62f));
        return fade(mix(hex(0xfff2c0), hex(0xffb43a), t), cover(d, c.px()));
    });
    c.paint([&](V2 p) {
        // The blue-white core right under the nozzle.
        const float d = sd_taper(p, base, base + V2{0, fl.len * 0.34f}, 1.9f, 0.4f);
        const float pd =
            sd_taper(mirror_x(p, kShipCx), pod_base, pod_base + V2{0, pod_len * 0.5f}, 0.8f, 0.2f);
        return fade(hex(0xbfe6ff), cover(std::min(d, pd), c.px()));
    });
}

}  // namespace

// Paints from back to front: flame, outline, wings, pods, nozzle, fuselage, canopy. Each part
// hides the inner edges of those before it, so changing the order exposes wing roots or the top of
// the nozzle.
void draw_ship1001(Canvas& c, int frame) {
    const std::vector<V2> hull_pts = fuselage_outline();
    auto fuselage = [&](V2 p) {
        // Far from the hull a cheap bound will do; the exact distance only matters near edges.
        const float bound = std::fabs(p.x - kShipCx) - kHullW - 0.4f;
        // The bound is the sideways distance to the hull's widest extent, so it never exceeds the
        // true distance and cannot make an outside point look inside. At x = 34 it is 10 - 6.6 -
        // 0.4 = 3, and the polygon test is skipped. The limit of 2 leaves room for the outline,
        // which reaches 1 px beyond the hull.
        return bound > 2 ? bound : sd_polygon(p, hull_pts) - 0.4f;
    };
    auto wing = [&](V2 p) { return sd_polygon(mirror_x(p, kShipCx), kWing) - 0.7f; };
    auto pod = [&](V2 p) { return sd_capsule(mirror_x(p, kShipCx), kPodTop, kPodBottom, kPodR); };
    auto nozzle = [&](V2 p) { return sd_polygon(p, kNozzle) - 0.4f; };
    // The smallest distance gives the union of all parts. Used for the outline, it puts one navy
    // edge round the whole ship instead of one round each part.
    auto body = [&](V2 p) {
        return std::min(std::min(fuselage(p), wing(p)), std::min(pod(p), nozzle(p)));
    };

    draw_ship_flame(c, frame);

    // A navy outline keeps the silhouette crisp on any part of the sky.
    c.paint([&](V2 p) { return fade(hex(0x111a38), cover(body(p) - 1.0f, c.px())); });

    // Wings: flat panels, the shaded (right) one a little darker, blue tips.
    c.paint([&](V2 p) {
        const float d = wing(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // Geometry uses the mirrored point, so both wings share the same panel lines, while the
        // light and dark side is decided from the real p.x.
        const V2 q = mirror_x(p, kShipCx);
        const bool left = p.x < kShipCx;
        Color col = mix(hex(0xdfe6f2), hex(0xa7b3c9), smoothstep(22, 40, q.y));
        col = shade(col, left ? 1.0f : 0.86f);
        // Leading edge catches the light.
        const float lead = sd_segment(q, kWing[0], kWing[1]);
        col = mix(col, hex(0xffffff), 0.6f * smoothstep(1.6f, 0.2f, lead));
        // Blue tip panel with a thin white pinstripe.
        const float tip = q.x - 37.5f + (q.y - 34.5f) * 0.3f;
        // tip is zero along a slanted line through (37.5, 34.5) and positive further out, so
        // negating it covers the outer side. The pinstripe is centred 1.3 units inside that line.
        col = mix(col, shade(hex(0x2f7dff), left ? 1.05f : 0.9f), cover(-tip, c.px()));
        col = mix(col, hex(0xffffff), 0.8f * cover(std::fabs(tip + 1.3f) - 0.35f, c.px()));
        // Edge shade gives the panel some thickness.
        col = shade(col, 1 - 0.22f * smoothstep(1.4f, 0, -d));
        return fade(col, a);
    });

    // Engine pods along the fuselage.
    c.paint([&](V2 p) {
        const float d = pod(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = mirror_x(p, kShipCx);
        // The left pod's centre is 48 - 32.8 = 15.2. Shading measures from the real centre, not
        // the mirrored point, so both pods are lit from the left; using q.x would light the left
        // pod from the right.
        const float pod_x = p.x > kShipCx ? kPodTop.x : 2 * kShipCx - kPodTop.x;
        // The clamp keeps 1 - u * u from going negative under the square root for edge pixels just
        // outside the radius.
        const float u = std::clamp((p.x - pod_x) / kPodR, -1.f, 1.f);
        const float nz = std::sqrt(1 - u * u);
        // A cylinder lit from the upper left: lam is 0.8 in the middle, 0.55 at the left edge and
        // 0 at the right.
        const float lam = clamp01(-0.55f * u + 0.8f * nz);
        Color col = mix(hex(0x5c6780), hex(0xe8edf6), lam);
        // A dark band where the pod ends in its nozzle.
        col = mix(col, hex(0x2a3148), smoothstep(37.0f, 37.8f, q.y) * 0.85f);
        return fade(col, a);
    });

    // Main nozzle, dark metal with a hot rim.
    c.paint([&](V2 p) {
        const float d = nozzle(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float u = (p.x - kShipCx) / 5.f;
        Color col = mix(hex(0x8993ab), hex(0x3a4258), clamp01(0.5f + 0.6f * u));
        // The glow starts at y = 41.6 and reaches 90 percent at the lower lip, where the flame
        // comes out.
        col = mix(col, hex(0xffb04a), smoothstep(41.6f, 43.4f, p.y) * 0.9f);
        return fade(col, a);
    });

    // Fuselage: a lit cylinder, silver in shadow, white in the light.
    c.paint([&](V2 p) {
        const float d = fuselage(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // The 0.4 matches the rounding added to the outline. The floor of 0.8 matters near the
        // nose, where the half width goes to zero and the shading would otherwise be squeezed into
        // a sliver.
        const float hw = std::max(fuselage_half(p.y) + 0.4f, 0.8f);
        const float u = std::clamp((p.x - kShipCx) / hw, -1.f, 1.f);
        const float nz = std::sqrt(1 - u * u);
        const float lam = clamp01(-0.5f * u + 0.78f * nz + 0.12f);
        Color col = mix(hex(0x7c89a8), hex(0xfbfcff), std::pow(lam, 0.9f));
        // The bright streak sits at u = -0.42. As u is scaled by the local width, the streak bends
        // inward with the hull towards the nose.
        col = mix(col, hex(0xffffff), 0.55f * smoothstep(0.18f, 0, std::fabs(u + 0.42f)));
        // Orange racing stripe and a blue nose cap.
        col = mix(col, shade(hex(0xff8a2a), 0.75f + 0.35f * lam),
                  cover(std::fabs(p.y - 25.4f) - 0.85f, c.px()));
        // Everything above y = 8 becomes the nose cap; scaling the blue by lam keeps the cylinder
        // shading visible through it.
        col = mix(col, shade(hex(0x2f7dff), 0.7f + 0.45f * lam), cover(p.y - 8.0f, c.px()));
        col = shade(col, 1 - 0.2f * smoothstep(1.2f, 0, -d));
        return fade(col, a);
    });

    // Cockpit canopy: a cyan teardrop with a white glint.
    auto canopy = [](V2 p) {
        // The taper runs from a radius of 3.2 at the rear to 1.3 at the front, so the canopy
        // covers about y = 10.1 to 22.6.
        return sd_taper(p, V2{kShipCx, 19.4f}, V2{kShipCx, 11.4f}, 3.2f, 1.3f);
    };
    c.paint([&](V2 p) { return fade(hex(0x27314e), cover(canopy(p) - 0.8f, c.px())); });
    c.paint([&](V2 p) {
        const float d = canopy(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 10) / 12);
        Color col = mix(hex(0x9af4ff), hex(0x0a78c8), smoothstep(0.1f, 0.95f, t));
        // Both factors must be high, so the dark edge appears only towards the rear and the front
        // rim stays bright.
        col = mix(col, hex(0x05345e), 0.5f * smoothstep(-1.5f, 0, d) * smoothstep(0.3f, 1, t));
        const V2 g = rotate(p - V2{kShipCx - 1.2f, 14.4f}, -0.12f);
        const float glint = sd_ellipse(g, {0, 0}, {0.75f, 2.6f});
        col = mix(col, hex(0xffffff), 0.9f * cover(glint, c.px()));
        col = mix(col, hex(0xffffff),
                  0.8f * cover(sd_circle(p, V2{kShipCx + 1.3f, 17.6f}, 0.55f), c.px()));
        return fade(col, a);
    });
}

// ---- UFOs ------------------------------------------------------------------------------------

void draw_saboteador(Canvas& c, int frame) {
    // The saucer is made of three ellipses on x = 28, painted belly, hull, dome after a shared
    // outline. The hull covers the top of the belly, and the dome is painted over the hull.
    const V2 hull_c{28, 19}, hull_r{26, 6.4f};
    const V2 belly_c{28, 23.6f}, belly_r{13, 4.4f};
    const V2 dome_c{28, 14.5f}, dome_r{11.5f, 10.5f};
    auto hull = [&](V2 p) { return sd_ellipse(p, hull_c, hull_r); };
    auto belly = [&](V2 p) { return sd_ellipse(p, belly_c, belly_r); };
    // Taking the max with p.y - 16.5 intersects the ellipse with the half plane above that height,
    // giving the dome a flat base.
    auto dome = [&](V2 p) { return std::max(sd_ellipse(p, dome_c, dome_r), p.y - 16.5f); };

    // Hover glow under the belly.
    c.glow([&](V2 p) {
        const float d = sd_ellipse(p, V2{28, 27.5f}, V2{11, 2.2f});
        return fade(hex(0x7dffb0), 0.35f * falloff(std::max(d, 0.f), 3.5f));
    });
    c.paint([&](V2 p) {
        const float d = std::min(std::min(hull(p), belly(p)), dome(p));
        return fade(hex(0x0e1a1a), cover(d - 0.9f, c.px()));
    });
    c.paint([&](V2 p) {
        const float d = belly(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float u = (p.x - 28) / 13;
        Color col = mix(hex(0x7f9284), hex(0x2f3b35), clamp01(0.45f + 0.55f * u));
        // The product limits the green light to the lowest part of the belly: full within 3 px of
        // the centre, gone at 9 px.
        col = mix(col, hex(0xb9ffd6),
                  0.6f * smoothstep(25.5f, 28.2f, p.y) * smoothstep(9, 3, std::fabs(p.x - 28)));
        return fade(col, a);
    });
    c.paint([&](V2 p) {
        const float d = hull(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float v = (p.y - hull_c.y) / hull_r.y;  // -1 top .. 1 bottom
        // u and v scale the hull to -1 .. 1 on each axis, so the shading bands below keep their
        // place if hull_r changes.
        const float u = (p.x - hull_c.x) / hull_r.x;
        Color top = mix(hex(0xd5e6d0), hex(0x8ea394),
                        smoothstep(-1, 0.1f, v) * 0.6f + smoothstep(-0.6f, 1, u) * 0.4f);
        Color under = mix(hex(0x6d8173), hex(0x36443b), smoothstep(-0.8f, 0.8f, u));
        // The change from upper to lower colour is centred on v = 0.22, the same height as the
        // groove: 19 + 0.22 * 6.4 = 20.4, which is also the base height of the running lights.
        // These values need to move together.
        Color col = mix(top, under, smoothstep(0.12f, 0.32f, v));
        // Specular band across the upper hull.
        col = mix(col, hex(0xffffff),
                  0.55f * smoothstep(0.25f, 0, std::fabs(v + 0.45f)) * smoothstep(0.2f, -0.7f, u));
        // Rim groove the lights sit in.
        col =
            mix(col, hex(0x1e2a24), 0.8f * cover(std::fabs(v - 0.22f) * hull_r.y - 0.45f, c.px()));
        col = shade(col, 1 - 0.25f * smoothstep(1.2f, 0, -d));
        return fade(col, a);
    });
    // Glass dome with the pilot inside.
    c.paint([&](V2 p) {
        const float d = dome(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 4) / 12);
        Color col = mix(hex(0x8affd9), hex(0x1a7a6a), t);
        const float head = sd_circle(p, V2{28, 11.6f}, 3.6f);
        const float body = sd_ellipse(p, V2{28, 17}, V2{4.4f, 3.4f});
        Color alien = mix(hex(0x52c43a), hex(0x2b7a24), clamp01((p.x - 25) / 6));
        // The pilot is mixed into the dome's colour at 90 percent, so some glass tint remains, and
        // the dome's own coverage clips the body at the base.
        col = mix(col, alien, 0.9f * cover(std::min(head, body), c.px()));
        const float eyes = std::min(sd_ellipse(p, V2{26.5f, 11.6f}, V2{1.0f, 1.4f}),
                                    sd_ellipse(p, V2{29.5f, 11.6f}, V2{1.0f, 1.4f}));
        col = mix(col, hex(0x071008), cover(eyes, c.px()));
        const float glint = sd_ellipse(rotate(p - V2{23.2f, 9.5f}, 0.7f), {0, 0}, {0.9f, 2.4f});
        col = mix(col, hex(0xffffff), 0.85f * cover(glint, c.px()));
        col = mix(col, hex(0x0b3a33), 0.45f * smoothstep(-1.2f, 0, d));
        return fade(col, a * 0.97f);
    });
    // Lights running round the rim: a quarter step per frame, so four frames loop.
    const float step = 2 * kPi / 6;
    for (int i = 0; i < 6; ++i) {
        // Angle zero faces the viewer. Light 0 in frame 1 is at 15 degrees: front is 0.97, its
        // centre about (33.6, 21.7) and its radius about 1.8.
        const float phi = static_cast<float>(i) * step + static_cast<float>(frame) * step / 4;
        const float front = std::cos(phi);
        // Lights on the far side are hidden by the hull. The small negative limit keeps a light at
        // exactly 90 degrees, whose cosine may round to just below zero.
        if (front < -0.05f) continue;
        // A wide sine and a small cosine trace a flat ellipse, so the ring looks seen from
        // slightly above. Radius and glow also grow with front, which adds depth.
        const V2 at{28 + 21.5f * std::sin(phi), 20.4f + 1.3f * front};
        const float r = 1.0f + 0.8f * front;
        const Color col = i % 2 ? hex(0xffd84a) : hex(0xff9a3a);
        c.glow([&](V2 p) {
            return fade(col, (0.35f + 0.6f * front) * falloff(length(p - at), r + 3.6f));
        });
        c.paint([&](V2 p) {
            Color core = mix(col, hex(0xffffff), 0.6f * smoothstep(r, 0, length(p - at)));
            return fade(core, cover(sd_circle(p, at, r), c.px()));
        });
    }
}

void draw_sabot_v2(Canvas& c, int frame) {
    // Hull and bridge are symmetric about x = 28, the axis the spikes are mirrored on; shifting
    // one without the others would break the silhouette.
    const std::array<V2, 6> hull_pts{V2{4.5f, 18},  V2{14, 12.6f}, V2{42, 12.6f},
                                     V2{51.5f, 18}, V2{42, 23.4f}, V2{14, 23.4f}};
    const std::array<V2, 4> bridge_pts{V2{16.5f, 13.5f}, V2{21, 7}, V2{35, 7}, V2{39.5f, 13.5f}};
    auto hull = [&](V2 p) { return sd_polygon(p, hull_pts) - 0.8f; };
    auto bridge = [&](V2 p) { return sd_polygon(p, bridge_pts) - 0.8f; };
    // Spikes: one out of each side, claws under the hull, horns on the bridge.
    auto spikes = [&](V2 p) {
        // Folding the point about the axis turns the four triangles into eight spikes, so only the
        // right half is listed.
        const V2 q = mirror_x(p, 28);
        const std::array<V2, 3> side{V2{50, 16}, V2{55.3f, 18}, V2{50, 20}};
        const std::array<V2, 3> claw1{V2{40, 22}, V2{46.5f, 29.5f}, V2{45.5f, 20.6f}};
        const std::array<V2, 3> claw2{V2{32, 22.5f}, V2{34.5f, 30.5f}, V2{37, 22.5f}};
        const std::array<V2, 3> horn{V2{33, 8}, V2{38.5f, 2.2f}, V2{35.5f, 9.5f}};
        return std::min(std::min(sd_polygon(q, side), sd_polygon(q, claw1)),
                        std::min(sd_polygon(q, claw2), sd_polygon(q, horn))) -
               0.3f;
    };
    auto all = [&](V2 p) { return std::min(std::min(hull(p), bridge(p)), spikes(p)); };

    // The glow goes first; the outline and body then cover its full-strength centre and leave only
    // the halo.
    c.glow([&](V2 p) {
        const float d = all(p);
        return fade(hex(0xff1f5a), 0.3f * falloff(std::max(d, 0.f), 3.f));
    });
    c.paint([&](V2 p) { return fade(hex(0x12040c), cover(all(p) - 0.9f, c.px())); });
    c.paint([&](V2 p) {
        const float d = spikes(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.x - 4) / 48);
        Color col = mix(hex(0xb8a6c0), hex(0x4e3a58), t);
        // The darkening grows with depth, from none at 0.2 px inside to 40 percent at 1.4 px,
        // which leaves the spikes with light edges.
        col = mix(col, hex(0x2a1830), smoothstep(-0.2f, -1.4f, d) * 0.4f);
        return fade(col, a);
    });
    // Shared by hull and bridge so their colours match. d is the caller's own distance, for the
    // edge shade, and v selects the upper or lower tone, changing between -0.05 and 0.15.
    auto armour = [&](V2 p, float d, float v) {
        const float u = (p.x - 28) / 24;
        Color top = mix(hex(0xff4f8c), hex(0xa0123e), smoothstep(-0.9f, 0.9f, u));
        Color under = mix(hex(0x7a0f35), hex(0x3a0519), smoothstep(-0.8f, 0.8f, u));
        Color col = mix(top, under, smoothstep(-0.05f, 0.15f, v));
        col = shade(col, 1 - 0.3f * smoothstep(1.2f, 0, -d));
        return col;
    };
    c.paint([&](V2 p) {
        const float d = hull(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // Maps the hull's corner heights, 12.6 and 23.4, to -1 and 1.
        const float v = (p.y - 18) / 5.4f;
        Color col = armour(p, d, v);
        // Plate seams.
        for (float sx : {18.f, 38.f}) {
            // The last factor is zero for the lower half, so the seams stop at the middle of the
            // hull.
            col = mix(col, hex(0x2a0412),
                      0.7f * cover(std::fabs(p.x - sx) - 0.35f, c.px()) * (v < 0 ? 1.f : 0.f));
        }
        // This dark band, 1.1 px wide, shares y = 18.6 with the rim lights, which sit in it.
        col = mix(col, hex(0x1c0210), 0.85f * cover(std::fabs(p.y - 18.6f) - 0.55f, c.px()));
        col = mix(col, hex(0xffc0d6),
                  0.45f * cover(std::fabs(p.y - 13.8f) - 0.3f, c.px()) * smoothstep(44, 14, p.x));
        return fade(col, a);
    });
    c.paint([&](V2 p) {
        const float d = bridge(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // A fixed v of -0.5 is well above the colour change, so the whole bridge takes the upper
        // tone.
        Color col = armour(p, d, -0.5f);
        col = mix(col, hex(0xffc0d6),
                  0.4f * cover(std::fabs(p.y - 7.6f) - 0.3f, c.px()) * smoothstep(36, 20, p.x));
        return fade(col, a);
    });
    // The eye: a dark visor with a red pupil that sweeps from side to side.
    constexpr std::array<float, 4> kSweep{-3.2f, 0, 3.2f, 0};
    // The centre appears twice in kSweep, so the pupil goes 24.8, 28, 31.2, 28 and swings back
    // instead of jumping from right to left.
    const V2 pupil{28 + kSweep[static_cast<std::size_t>(frame % 4)], 10.9f};
    c.paint([&](V2 p) {
        const float d = sd_ellipse(p, V2{28, 10.9f}, V2{7.2f, 2.1f});
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = hex(0x1a0208);
        // Scaling x by 0.6 before taking the length stretches the glow sideways: a range of 3.2
        // reaches about 5.3 px across but 3.2 px up and down.
        col = mix(col, hex(0xff2a2a), 0.9f * falloff(length((p - pupil) * V2{0.6f, 1}), 3.2f));
        col = mix(col, hex(0xffe0c0), cover(sd_ellipse(p, pupil, V2{1.2f, 0.9f}), c.px()));
        return fade(col, a);
    });
    // Unlike the glow inside the visor, this one is not limited by the visor's coverage, so the
    // red light spills onto the bridge.
    c.glow([&](V2 p) {
        return fade(hex(0xff2030), 0.55f * falloff(length((p - pupil) * V2{0.5f, 1}), 4.5f));
    });
    // Rim lights blink in alternate pairs.
    constexpr std::array<float, 5> kLights{10.5f, 19.2f, 28, 36.8f, 45.5f};
    for (int i = 0; i < 5; ++i) {
        // Even frames light lights 0, 2 and 4, odd frames 1 and 3. An unlit one keeps k = 0.2, so
        // it stays visible as a dim bulb with a faint glow.
        const bool on = (i + frame) % 2 == 0;
        const V2 at{kLights[static_cast<std::size_t>(i)], 18.6f};
        const float k = on ? 1.f : 0.2f;
        c.glow([&](V2 p) { return fade(hex(0xff3ad0), 0.7f * k * falloff(length(p - at), 4)); });
        c.paint([&](V2 p) {
            Color core =
                mix(hex(0xff5ae0), hex(0xffffff), on ? 0.6f * smoothstep(1, 0, length(p - at)) : 0);
            return fade(shade(core, 0.45f + 0.55f * k), cover(sd_circle(p, at, 1.15f), c.px()));
        });
    }
}

}  // namespace velkoran::art
