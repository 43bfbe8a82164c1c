// The hazards: rocks, enemy fire and shooting stars. All warm or saturated and glowing, so none of
// them can be taken for a background star.
#include <array>

#include "assets/art/art_draw.h"

namespace velkoran::art {

namespace {

// Paints the hazards pixel by pixel, each pass handing the canvas a function from a point to a
// colour with alpha, so later passes land on top of earlier ones. The rocks get a made-up surface
// normal at each point, lit by one shared sun direction and turned into colour by a three-stop
// ramp. The three comet-like stars share one painter and differ only in the settings they pass;
// the enemy shots and the chip are built from simple distance shapes. Nothing is kept between
// calls: variation comes from noise and hashes with fixed seeds, so a frame number gives the same
// picture each time.
struct V3 {
    float x, y, z;
};
float dot3(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The vector must not be zero, since the length is a divisor. The bowl, lip and plate normals
// ensure this with a fixed positive z.
V3 normalize3(V3 a) {
    const float l = std::sqrt(dot3(a, a));
    return {a.x / l, a.y / l, a.z / l};
}
// y grows downwards, so this points to the upper left and, through its positive z, out towards the
// viewer.
const V3 kSun = normalize3({-0.55f, -0.65f, 0.6f});
// The flat counterpart of kSun, compared with outline directions for the rim lights.
const V2 kSun2 = normalize(V2{-0.6f, -0.75f});

// Three-stop ramp, t in 0..1.
Color ramp(Color a, Color b, Color c, float t) {
    // Lighting sums run past both ends, so they are clamped here and callers need not do it. For
    // example, 0.25 gives an even mix of a and b, and 0.75 an even mix of b and c.
    t = clamp01(t);
    return t < 0.5f ? mix(a, b, t * 2) : mix(b, c, t * 2 - 1);
}

// ---- rocks -----------------------------------------------------------------------------------

constexpr V2 kRockC{24, 24};

// The angle is multiplied by whole numbers only, so the outline closes without a step where atan2
// jumps from pi to -pi. The waves add up to at most 2.55, keeping the radius between 16.85 and
// 21.95.
float rock_radius(float ang) {
    return 19.4f + 1.3f * std::sin(3 * ang + 0.7f) + 0.8f * std::sin(5 * ang + 2.1f) +
           0.45f * std::sin(8 * ang + 4.0f);
}

struct Crater {
    V2 c;
    float r;
};
// Order matters where lips overlap, as with the second crater and the last two: later entries are
// blended over the light left by earlier ones.
constexpr std::array<Crater, 6> kCraters{Crater{{16.5f, 17}, 5.2f},    Crater{{30.5f, 29}, 6.4f},
                                         Crater{{14, 31}, 3.4f},       Crater{{31, 13.5f}, 3.0f},
                                         Crater{{22.5f, 38.5f}, 2.4f}, Crater{{37.5f, 21}, 2.2f}};

void draw_plain_rock(Canvas& c) {
    const Color dark = hex(0x261a18), mid = hex(0x7a5440), light = hex(0xe0b488);
    c.paint([&](V2 p) {
        const V2 q = p - kRockC;
        const float ang = std::atan2(q.y, q.x);
        const float rr = rock_radius(ang);
        // Measured along the ray from the middle, not at right angles to the outline; negative
        // inside.
        const float d = length(q) - rr;
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        // Treats the rock as a ball seen from the front. The extra half unit keeps s shorter than
        // 1 within the outline, while max below protects the square root in the soft fringe just
        // outside. A point with s of length 0.6 gets a height of 0.8.
        const V2 s = q / (rr + 0.5f);
        const float sz = std::sqrt(std::max(0.f, 1 - dot(s, s)));
        // Grain and lumps, so the surface reads as stone rather than plastic.
        const float lump = fbm(p * 0.12f, 3, 17u) - 0.5f;
        const float grain = fbm(p * 0.5f, 3, 29u) - 0.5f;
        V3 n = normalize3({s.x * 1.15f + lump * 0.5f, s.y * 1.15f - lump * 0.3f, sz});
        float lit = dot3(n, kSun) + grain * 0.35f;
        float floor_dark = 0;
        for (const Crater& cr : kCraters) {
            const V2 k = (p - cr.c) / cr.r;
            const float dist = length(k);
            // The lip's weight has fallen to zero at 1.5 radii, so stopping here leaves no visible
            // ring.
            if (dist > 1.5f) continue;
            // The bowl faces its own middle, so the far wall is lit and the near one in shadow;
            // the raised lip outside catches the light on the sun side.
            const float inside = smoothstep(1.0f, 1.0f - 1.2f * c.px() / cr.r - 0.08f, dist);
            const V3 bowl = normalize3({-k.x, -k.y, 1.1f});
            const V3 lip = normalize3({k.x, k.y, 1.3f});
            // Multiplying by 1 - inside hands over from lip to bowl, so the two do not both act at
            // full strength on one pixel.
            const float rim = smoothstep(1.5f, 1.0f, dist) * (1 - inside);
            lit = mixf(lit, dot3(bowl, kSun) * 1.1f - 0.15f, inside);
            lit = mixf(lit, dot3(lip, kSun) + 0.1f, rim * 0.6f);
            // The maximum rather than a sum, so overlapping craters do not darken a spot twice.
            floor_dark = std::max(floor_dark, inside * smoothstep(0.7f, 0.0f, dist) * 0.35f);
        }
        // Shifts the light so that 0 lands at 0.3 on the ramp, still between dark and mid; about
        // 0.27 gives pure mid, and -0.4 or less pure dark.
        Color col = ramp(dark, mid, light, lit * 0.75f + 0.3f);
        col = shade(col, 1 - floor_dark);
        // Patches of cooler grey break up the brown.
        const float patch = smoothstep(0.45f, 0.7f, fbm(p * 0.09f, 2, 53u));
        const float lum = (col.r + col.g + col.b) / 3;
        col = mix(col, Color{lum * 0.95f, lum * 0.95f, lum * 1.02f, 1}, patch * 0.55f);
        // Rim light: warm on the sunny edge, a cool bounce on the far one.
        const V2 nrm = normalize(q);
        // -d is the depth below the outline, so this is 1 at the edge and fades to 0 two units in.
        const float edge = smoothstep(2.0f, 0, -d);
        // This and the next line clamp opposite signs of the same product, so a pixel takes the
        // warm tint or the cool one, never both.
        col = mix(col, hex(0xffe0b0), 0.6f * edge * clamp01(dot(nrm, kSun2)));
        col = mix(col, hex(0x7088d0), 0.4f * smoothstep(1.3f, 0, -d) * clamp01(-dot(nrm, kSun2)));
        return fade(col, a);
    });
}

// The v2 rock is faceted armour plate split by glowing cracks.
constexpr std::array<V2, 10> kPlates{V2{0, 0},   V2{-9, -8}, V2{7, -11},  V2{12, 2},   V2{5, 12},
                                     V2{-7, 11}, V2{-14, 1}, V2{-1, -17}, V2{16, -10}, V2{14, 13}};

struct Cell {
    // Index into kPlates, also used to seed the plate's own twist.
    int id;
    float edge;  // distance to the nearest border
    int other;   // the plate across that border
};

Cell plate_at(V2 q) {
    int best = 0;
    float bd = 1e9f;
    for (int i = 0; i < static_cast<int>(kPlates.size()); ++i) {
        const float d =
            dot(q - kPlates[static_cast<std::size_t>(i)], q - kPlates[static_cast<std::size_t>(i)]);
        // Squared distances are enough for ranking. A tie keeps the lower index.
        if (d < bd) bd = d, best = i;
    }
    Cell cell{best, 1e9f, best};
    const V2 a = kPlates[static_cast<std::size_t>(best)];
    for (int i = 0; i < static_cast<int>(kPlates.size()); ++i) {
        if (i == best) continue;
        const V2 b = kPlates[static_cast<std::size_t>(i)];
        // Distance from q to the line midway between the two centres, positive on the side of a.
        // As a is the nearest centre, it does not go below zero beyond rounding. The centres must
        // be distinct, or b - a has no direction.
        const float e = -dot(q - (a + b) * 0.5f, normalize(b - a));
        if (e < cell.edge) cell.edge = e, cell.other = i;
    }
    return cell;
}

void draw_armoured_rock(Canvas& c) {
    std::array<V2, 11> outline;
    constexpr std::array<float, 11> kR{20.6f, 18.4f, 20.2f, 19.0f, 21.0f, 18.6f,
                                       20.4f, 19.6f, 18.6f, 20.9f, 19.2f};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const float ang =
            static_cast<float>(i) * 2 * kPi / static_cast<float>(outline.size()) + 0.2f;
        outline[i] = kRockC + V2{std::cos(ang), std::sin(ang)} * kR[i];
    }
    auto sd = [&](V2 p) { return sd_polygon(p, outline) - 0.8f; };
    // Which borders are open cracks and how hot they burn; the rest are dark seams.
    auto heat = [](int a, int b) {
        const int lo = std::min(a, b), hi = std::max(a, b);
        const float h = hash01(lo, hi, 5u);
        return h < 0.35f ? 0.f : 0.6f + 0.4f * h;
    };

    c.glow([&](V2 p) {
        const float d = sd(p);
        return fade(hex(0xff4a3a), d > 0 ? 0.55f * falloff(d, 2.8f) : 0);
    });
    c.paint([&](V2 p) {
        const float d = sd(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = p - kRockC;
        // Warped so the cracks run jagged instead of ruler-straight.
        const V2 warp{fbm(p * 0.3f, 2, 61u) - 0.5f, fbm(p * 0.3f, 2, 67u) - 0.5f};
        const Cell cell = plate_at(q + warp * 3.2f);
        const V2 s = kPlates[static_cast<std::size_t>(cell.id)] / 22.f;
        // Each plate is flat, tilted outwards from the middle plus a little twist of its own.
        const float twist = hash01(cell.id, 0, 9u) - 0.5f;
        const V3 n = normalize3({s.x + twist * 0.6f, s.y - twist * 0.4f, 0.9f});
        float lit = dot3(n, kSun);
        lit += (fbm(p * 0.45f, 3, 41u) - 0.5f) * 0.2f;
        Color col = ramp(hex(0x060309), hex(0x22142f), hex(0x5e4680), lit * 0.75f + 0.18f);
        // Bevel: a light lip along each plate's border, then the seam itself.
        col =
            mix(col, hex(0x9a80c0), 0.3f * smoothstep(1.8f, 0.7f, cell.edge) * clamp01(lit + 0.3f));
        col = mix(col, hex(0x050208), cover(cell.edge - 0.5f, c.px()));
        const float h = heat(cell.id, cell.other);
        if (h > 0) {
            col = mix(col, hex(0xe0160e), h * 0.8f * falloff(cell.edge, 2.4f));
            col = mix(col, hex(0xff5a26), h * cover(cell.edge - 0.45f, c.px()));
            col = mix(col, hex(0xffd08a), h * cover(cell.edge - 0.18f, c.px()));
        }
        // Thin rims keep the dark rock visible against the night.
        const V2 nrm = normalize(q);
        const float edge = smoothstep(1.6f, 0, -d);
        col = mix(col, hex(0xb898f0), 0.55f * edge * clamp01(dot(nrm, kSun2)));
        col = mix(col, hex(0xff3a26), 0.6f * edge * clamp01(-dot(nrm, kSun2) + 0.2f));
        // And a pale lip all the way round, so it reads on the darkest and the reddest sky.
        col = mix(col, hex(0xf0ecff), 0.9f * smoothstep(2.4f, 0.4f, -d));
        return fade(col, a);
    });
}

// ---- comets ----------------------------------------------------------------------------------

struct Comet {
    // The comet flies to the right: head.x must be greater than tail_x, as their difference is a
    // divisor.
    V2 head;
    float head_r;       // the white-hot ball
    float halo_r;       // glow round the head
    float tail_x;       // where the trail ends
    float trail_r;      // trail half-width at the head
    float wave;         // how much the trail wanders
    float flame;        // 0 smooth, 1 ragged tongues of fire
    float sparkle = 0;  // length of the sparkle rays on the head, 0 for none
    // Small offsets from this seed drive separate noises and hashes for the flames and sparks.
    std::uint32_t seed = 1;
    Color hot = hex(0xfff0a0), mid = hex(0xff8a2a), cool = hex(0xd02a1a);
    int frame = 0;
};

// A fire colour for an intensity 0..1: red at the fringe, orange, yellow, white at the heart.
Color fire(const Comet& k, float i) {
    // The bands meet without a step: this one ends on mid at 0.55, where the next begins, and that
    // one ends on hot at 0.85.
    if (i < 0.55f) return mix(k.cool, k.mid, smoothstep(0.05f, 0.55f, i));
    if (i < 0.85f) return mix(k.mid, k.hot, smoothstep(0.55f, 0.85f, i));
    return mix(k.hot, hex(0xffffff), smoothstep(0.85f, 1.0f, i));
}

void draw_comet(Canvas& c, const Comet& k) {
    const float span = k.head.x - k.tail_x;
    const float f = static_cast<float>(k.frame);
    // 0 at the head and anywhere ahead of it, 1 at the trail's end and beyond.
    auto along = [&](V2 p) { return clamp01((k.head.x - p.x) / span); };
    // The trail is a soft field rather than a hard shape: fire has no outline.
    auto field = [&](V2 p, float widen) {
        const float t = along(p);
        // The noise varies with x alone, so a whole cross-section shifts together. Scaling by t
        // pins the trail to the head and lets its end swing most.
        const float wob = (fbm(V2{p.x * 0.11f + f * 1.9f, 3.1f}, 2, k.seed) - 0.5f) * k.wave * t;
        // The 0.35 keeps the width above zero at the trail's end, where the power term vanishes;
        // the distance is divided by it below.
        const float w = (k.trail_r * std::pow(1 - t, 0.75f) + 0.35f) * widen;
        const float dy = std::fabs(p.y - k.head.y - wob);
        const float ahead = std::max(p.x - k.head.x, 0.f);
        // Ahead of the head the distance counts double, closing the trail with a blunt nose half
        // as long as its half-width.
        float dn = std::sqrt(dy * dy + ahead * ahead * 4) / w;
        const float n = fbm(V2{p.x * 0.12f - f * 2.7f, p.y * 0.45f}, 3, k.seed + 7);
        dn *= 1 + (n - 0.5f) * 1.4f * k.flame * (0.3f + t);
        float i = clamp01(1 - dn) * std::pow(1 - t, 0.9f);
        // With flame at 0 this factor is 1 and the trail stays smooth; towards 1 the noise cuts
        // holes in it, more readily near the tail.
        i *= mixf(1, smoothstep(0.15f, 0.6f, n + 0.5f * (1 - t)), k.flame);
        return i;
    };

    c.glow([&](V2 p) {
        const float i = field(p, 2.2f);
        return fade(k.mid, 0.45f * i * i);
    });
    c.paint([&](V2 p) {
        // The same field at 2.2 times the width made the glow above, so glow and fire wander
        // together.
        const float i = field(p, 1);
        if (i <= 0) return Color{};
        return fade(fire(k, std::min(1.f, i * 1.25f)), smoothstep(0, 0.3f, i));
    });
    // Sparks shed along the way, shifted every frame.
    for (int i = 0; i < 7; ++i) {
        // Hashed from spark number, frame and seed: a spark jumps to a new place each frame, but
        // redrawing a frame repeats it exactly.
        const float hx = hash01(i, k.frame, k.seed + 3);
        const float hy = hash01(i, k.frame, k.seed + 4) - 0.5f;
        const float t = 0.12f + 0.75f * hx;
        const V2 at{mixf(k.head.x, k.tail_x, t), k.head.y + hy * k.trail_r * 2.6f * (1 - t * 0.4f)};
        // Size follows the trail, with a floor so sparks do not vanish. A trail_r of 8.4 gives
        // radii from 0.56 to 1.26, whereas 2.2 would give at most 0.33, so those sparks all get
        // 0.35.
        const float r =
            std::max((0.2f + 0.25f * hash01(i, k.frame, k.seed + 5)) * k.trail_r / 3.f, 0.35f);
        const Color col = mix(k.hot, k.mid, 0.3f + t);
        c.glow(
            [&](V2 p) { return fade(k.mid, (1 - t) * 0.7f * falloff(length(p - at), r * 4.f)); });
        c.paint([&](V2 p) { return fade(col, cover(sd_circle(p, at, r), c.px())); });
    }
    // The head comes after the trail and sparks, so its halo and white ball lie over them.
    c.glow([&](V2 p) {
        const float t = 1 - clamp01(length(p - k.head) / k.halo_r);
        return fade(k.hot, 0.9f * t * t);
    });
    c.paint([&](V2 p) {
        const float r = length(p - k.head);
        const float a = cover(r - k.head_r, c.px());
        if (a <= 0) return Color{};
        return fade(mix(hex(0xffffff), k.hot, smoothstep(k.head_r * 0.45f, k.head_r, r)), a);
    });
    if (k.sparkle > 0) {
        // Odd frames turn the cross by an eighth of a circle and shorten it by a quarter, which
        // makes it twinkle.
        const float ang = k.frame % 2 ? kPi / 4 : 0;
        const float len = k.sparkle * (k.frame % 2 ? 0.75f : 1.f);
        c.glow([&](V2 p) {
            const V2 q = rotate(p - k.head, ang);
            const float ax = std::fabs(q.x), ay = std::fabs(q.y);
            // Each product is long on one axis and thin on the other; the maximum joins them
            // without doubling the brightness at the crossing.
            const float ray = std::max(falloff(ax, len) * falloff(ay, 0.9f),
                                       falloff(ay, len) * falloff(ax, 0.9f));
            return fade(hex(0xffffff), 0.9f * ray);
        });
    }
}

}  // namespace

// Frame 0 is the plain rock; every other value draws the armoured one.
void draw_meteorito(Canvas& c, int frame) {
    if (frame == 0) {
        draw_plain_rock(c);
    } else {
        draw_armoured_rock(c);
    }
}

void draw_viruta(Canvas& c, int) {
    const std::array<V2, 5> chip{V2{1.1f, 1.7f}, V2{4.1f, 0.9f}, V2{5.1f, 3.1f}, V2{3.5f, 5.1f},
                                 V2{1.0f, 4.3f}};
    c.paint([&](V2 p) {
        const float d = sd_polygon(p, chip) - 0.3f;
        // Runs from the upper left to the lower right: 0 where x + y is 2, 1 where it reaches 9.
        const float t = clamp01((p.x + p.y - 2) / 7);
        Color col = mix(hex(0xd8c4a6), hex(0x6e5a4a), t);
        // A sunlit facet on the upper left.
        col = mix(col, hex(0xf4e6cc), cover(p.x * 0.8f + p.y - 4.2f, c.px()) * 0.7f);
        return fade(col, cover(d, c.px()));
    });
}

void draw_disparo_enemigo(Canvas& c, int frame) {
    const bool hot = frame == 1;
    // The thick end has the larger y, so the shot points down the canvas with its tail above. The
    // hot frame stretches the tail and thickens the head.
    const V2 head{6, 21}, tail{6, hot ? 3.2f : 4.6f};
    const float r = hot ? 3.2f : 3.0f;
    auto body = [&](V2 p) { return sd_taper(p, head, tail, r, 0.7f); };
    c.glow([&](V2 p) {
        // Distances inside the body count as 0, so the glow is at full strength there and fades
        // only outside.
        return fade(hex(0xff3a14), (hot ? 0.8f : 0.6f) * falloff(std::max(body(p), 0.f), 2.8f));
    });
    c.paint([&](V2 p) {
        const float t = clamp01((head.y - p.y) / (head.y - tail.y));
        const Color col = mix(hex(0xff8a24), hex(0xe0201a), t);
        // The opacity drops along with the colour, to 0.45 at the tail's tip.
        return fade(col, cover(body(p), c.px()) * (1 - 0.55f * t));
    });
    c.paint([&](V2 p) {
        const float d = sd_taper(p, head + V2{0, 0.4f}, V2{6, 12}, r * 0.55f, 0.3f);
        return fade(hex(0xfff4d0), cover(d, c.px()));
    });
}

void draw_disparo_enem_v2(Canvas& c, int frame) {
    const bool pulse = frame == 1;
    const V2 orb{13.2f, 7};
    const float r = pulse ? 3.7f : 3.4f;
    // A soft comet-like tail that curls a little, the curl flipping between frames.
    auto tail = [&](V2 p) {
        const float t = clamp01((orb.x - p.x) / 11.5f);
        // Right of the orb t is clamped to 0, which would otherwise give a full-width band there.
        if (p.x > orb.x) return 0.f;
        // Adding pi flips the sine's sign, mirroring the curl on the pulse frame. The factor t
        // keeps the tail attached to the orb.
        const float wob = std::sin(t * 5.5f + (pulse ? kPi : 0)) * 0.9f * t;
        const float w = 3.0f * std::pow(1 - t, 0.6f) + 0.25f;
        return clamp01(1 - std::fabs(p.y - orb.y - wob) / w) * std::pow(1 - t, 0.6f);
    };
    c.glow([&](V2 p) {
        const float d = std::max(sd_circle(p, orb, r), 0.f);
        return fade(hex(0xff2aa6), (pulse ? 0.9f : 0.7f) * falloff(d, 3.2f));
    });
    c.paint([&](V2 p) {
        const float i = tail(p);
        if (i <= 0) return Color{};
        return fade(mix(hex(0xc0108a), hex(0xffa0e6), i), smoothstep(0, 0.35f, i));
    });
    c.paint([&](V2 p) {
        const float d = length(p - orb);
        const float a = cover(d - r, c.px());
        if (a <= 0) return Color{};
        // In the soft fringe d / r slightly exceeds 1; ramp clamps it to the last colour.
        Color col = ramp(hex(0xffffff), hex(0xff8ae0), hex(0xe0147a), d / r);
        return fade(col, a);
    });
}

// Named fields must stay in the order Comet declares them, here and in the two functions below.
void draw_shooting_star(Canvas& c, int frame) {
    draw_comet(c, Comet{.head = {48, 9},
                        .head_r = 3.0f,
                        .halo_r = 7.6f,
                        .tail_x = 3,
                        .trail_r = 3.5f,
                        .wave = 1.0f,
                        .flame = 0.5f,
                        .sparkle = 6.5f,
                        .seed = 11u,
                        .hot = hex(0xfff3a0),
                        .mid = hex(0xffa23a),
                        .cool = hex(0xe0482a),
                        .frame = frame});
}

// Leaves the three colours out, so it burns in Comet's default orange and red.
void draw_fugaz_v2(Canvas& c, int frame) {
    draw_comet(c, Comet{.head = {94, 20},
                        .head_r = 6.2f,
                        .halo_r = 17.5f,
                        .tail_x = 4,
                        .trail_r = 8.4f,
                        .wave = 3.2f,
                        .flame = 1.0f,
                        .sparkle = 15.f,
                        .seed = 23u,
                        .frame = frame});
}

// With no sparkle given it stays 0, and draw_comet skips the rays; the colours are the defaults
// too.
void draw_fugaz_mini(Canvas& c, int frame) {
    draw_comet(c, Comet{.head = {30, 7},
                        .head_r = 2.0f,
                        .halo_r = 5.6f,
                        .tail_x = 3,
                        .trail_r = 2.2f,
                        .wave = 0.8f,
                        .flame = 0.8f,
                        .seed = 31u,
                        .frame = frame});
}

}  // namespace velkoran::art
