// Ship skins 2 to 10: one painter, ten designs. A design sets the hull's profile, the shape of
// its wings (a swept panel, forward-swept blades, a manta, horns, a flying wing, a ring), fins,
// pods, engines, the canopy, a livery pattern and colours. Every ship keeps the navy-style dark
// outline and a lit, bright hull so it reads against the star field and the brown rocks.
#include <array>
#include <cmath>
#include <vector>

#include "assets/art/skins/bounds.h"
#include "assets/art/skins/skin_draw.h"

namespace velkoran::art {

namespace {

// The ship's centre line. Designs store the right-hand side, and painters fold points about this
// x; the twin of x 44.6 is 2 * 24 - 44.6 = 3.4.
constexpr float kCx = 24;

// The wing pattern of a design, worked out in livery_at. Neon and Camo also have steps of their
// own in draw_ship_skin: the halo and the hull patches.
enum class Livery { Chevron, Edge, Checker, Stripes, Hazard, Rays, Neon, Dots, Camo };

// y grows downward, so nose_y must be less than tail_y; w is half the greatest width. waist has to
// stay below 1, as hull_half divides by 1 - waist.
struct Hull {
    float nose_y, tail_y, w;
    float nose_k;  // 1 a straight cone, 2 an ogive, 3 and more a blunt nose
    float waist;   // where along the hull it is widest, 0..1
    float taper;   // how much it narrows again toward the tail
};

// One entry gives both the flame and the nozzle, so the two stay lined up when an engine is moved.
struct Engine {
    float x;  // offset from the centre line; above 0 means a mirrored pair
    float y;  // where the flame leaves the nozzle
    float size;
};

// glow is the halo; the outer flame runs from hot at the nozzle to cool at the tip, and the inner
// one from core to hot.
struct Flame {
    Color glow, hot, cool, core;
};

// The defaults stand for "no such part", so a design names just the parts it has. Designated
// initialisers must follow the order of declaration, so moving a field here means moving it in the
// table too.
struct ShipDesign {
    Hull hull{};
    // The first two points must be the leading edge: the plate painter puts its highlight on that
    // segment. The rest follow the outline round the panel.
    std::vector<V2> wing{};  // right-hand panel, mirrored
    float wing_round = 0;
    std::vector<V2> fin{};  // canards or tail fins, mirrored; may be empty
    // A pod (right-hand, mirrored) from bottom to top with radii; pod_r 0 means none.
    V2 pod_bottom{}, pod_top{};
    float pod_r = 0, pod_tip_r = 0;
    float ring_r = 0, ring_t = 0;  // a ring wing round the hull centre; 0 means none
    std::vector<Engine> engines{};
    // a is the lower, wider end and b the upper one; the canopy's gradient takes its top from b
    // and its bottom from a.
    V2 canopy_a{}, canopy_b{};
    float canopy_ra = 0, canopy_rb = 0;
    Livery livery = Livery::Chevron;
    float band_y = 0, band_w = 0;  // hull band; 0 means none
    float nose_cap_y = 0;          // painted nose cap down to this y; 0 means none
    float spine_w = 0;             // stripe along the spine; 0 means none
    V2 light{};                    // right-hand navigation light; x 0 means none
    // Pods share the hull's shadow and light colours. accent colours the livery, hull band, spine
    // and nose cap, while accent2 also colours the pod bands and the navigation lights.
    Color hull_shadow{}, hull_light{}, wing_front{}, wing_back{}, accent{}, accent2{}, outline{};
    Color canopy_hi{}, canopy_lo{};
    Flame flame{};
};

// Colours stand in the order glow, hot, cool, core. kOrange and kCyan serve two designs each, so a
// change to one shows on both.
constexpr Flame kOrange{hex(0xff7a1e), hex(0xffc25a), hex(0xff5a14), hex(0xfff2c0)};
constexpr Flame kBlue{hex(0x3a8cff), hex(0x9fd6ff), hex(0x2a5cff), hex(0xf0fbff)};
constexpr Flame kGreen{hex(0x3aff9a), hex(0xb8ffd0), hex(0x10b870), hex(0xf4fff0)};
constexpr Flame kPink{hex(0xff3ad0), hex(0xffb0ee), hex(0xd0208a), hex(0xfff0fb)};
constexpr Flame kCyan{hex(0x20e8ff), hex(0xa0f8ff), hex(0x1090d0), hex(0xf0ffff)};
constexpr Flame kSun{hex(0xffd030), hex(0xfff0a0), hex(0xff9a10), hex(0xffffff)};
constexpr Flame kViolet{hex(0x9a5aff), hex(0xd8b8ff), hex(0x6a20e0), hex(0xfbf4ff)};

// The table is built on the first call and kept, so the returned reference stays valid and later
// calls cost nothing. Entry 0 is skin 2; inserting a design in the middle renumbers those after
// it.
const std::vector<ShipDesign>& designs() {
    static const std::vector<ShipDesign> kDesigns = {
        // 2: Crimson Raptor, forward-swept blades and twin engines.
        {.hull = {3, 41, 5.4f, 1.5f, 0.55f, 0.12f},
         .wing = {{26.5f, 31}, {41, 19.5f}, {45.5f, 19}, {44, 24.5f}, {36, 37}, {26.5f, 39.5f}},
         .wing_round = 0.6f,
         .fin = {{26, 35}, {33.5f, 41.5f}, {33, 44}, {26, 42.5f}},
         .engines = {{3.2f, 42.6f, 0.7f}},
         .canopy_a = {kCx, 20},
         .canopy_b = {kCx, 12},
         .canopy_ra = 2.8f,
         .canopy_rb = 1.0f,
         .livery = Livery::Chevron,
         .band_y = 27,
         .band_w = 0.8f,
         .nose_cap_y = 7.5f,
         .light = {44.6f, 20.6f},
         .hull_shadow = hex(0x6e0b19),
         .hull_light = hex(0xff8c8c),
         .wing_front = hex(0x4a505e),
         .wing_back = hex(0x2a2e38),
         .accent = hex(0xf0303f),
         .accent2 = hex(0xffd34a),
         .outline = hex(0x1a0508),
         .canopy_hi = hex(0xffe89a),
         .canopy_lo = hex(0xc26a00),
         .flame = kOrange},
        // 3: Emerald Manta, one broad rounded wing, a wide visor, three engines.
        {.hull = {6, 40, 7.2f, 3.0f, 0.42f, 0.35f},
         .wing = {{27, 13},
                  {35, 16.5f},
                  {42, 23},
                  {46, 32},
                  {45.5f, 37},
                  {41, 38.5f},
                  {34, 35.5f},
                  {27, 40}},
         .wing_round = 0.8f,
         .engines = {{0, 41.6f, 0.85f}, {9, 38.6f, 0.55f}},
         .canopy_a = {kCx, 19},
         .canopy_b = {kCx, 15},
         .canopy_ra = 4.0f,
         .canopy_rb = 3.0f,
         .livery = Livery::Edge,
         .spine_w = 1.2f,
         .light = {45.2f, 33.5f},
         .hull_shadow = hex(0x0d4a44),
         .hull_light = hex(0x9ff5e0),
         .wing_front = hex(0x22b886),
         .wing_back = hex(0x0b5a4a),
         .accent = hex(0xc6ff3a),
         .accent2 = hex(0xffffff),
         .outline = hex(0x04201c),
         .canopy_hi = hex(0xfff7b0),
         .canopy_lo = hex(0xd08a10),
         .flame = kGreen},
        // 4: Gold Interceptor, a needle with canards and small rear wings.
        {.hull = {1.5f, 42, 4.3f, 1.25f, 0.62f, 0.06f},
         .wing = {{27, 26}, {41.5f, 35}, {42.5f, 41}, {27, 40.5f}},
         .wing_round = 0.5f,
         .fin = {{27, 10.5f}, {35, 15.5f}, {35, 17.8f}, {27, 16.8f}},
         .engines = {{0, 43.2f, 0.85f}},
         .canopy_a = {kCx, 22},
         .canopy_b = {kCx, 13},
         .canopy_ra = 2.4f,
         .canopy_rb = 0.9f,
         .livery = Livery::Checker,
         .band_y = 30,
         .band_w = 0.7f,
         .nose_cap_y = 5,
         .light = {42, 38.5f},
         .hull_shadow = hex(0x7a5410),
         .hull_light = hex(0xfff0b0),
         .wing_front = hex(0x5a5a66),
         .wing_back = hex(0x34343e),
         .accent = hex(0xf0c030),
         .accent2 = hex(0xff3a30),
         .outline = hex(0x140e02),
         .canopy_hi = hex(0xb0f0ff),
         .canopy_lo = hex(0x1050a0),
         .flame = kBlue},
        // 5: Violet Stinger, straight wings carrying long cannon pods.
        {.hull = {3, 40.5f, 5.8f, 2.0f, 0.45f, 0.25f},
         .wing = {{27, 24.5f}, {40.5f, 26.5f}, {40.5f, 33}, {27, 35.5f}},
         .wing_round = 0.6f,
         .fin = {{26.5f, 35}, {31, 39.5f}, {31, 43}, {26.5f, 41.5f}},
         .pod_bottom = {42.2f, 37},
         .pod_top = {42.2f, 13.5f},
         .pod_r = 2.3f,
         .pod_tip_r = 1.1f,
         .engines = {{0, 41.8f, 0.8f}, {18.2f, 39.4f, 0.55f}},
         .canopy_a = {kCx, 18.5f},
         .canopy_b = {kCx, 11.5f},
         .canopy_ra = 3.0f,
         .canopy_rb = 1.4f,
         .livery = Livery::Stripes,
         .nose_cap_y = 8,
         .light = {42.2f, 12.4f},
         .hull_shadow = hex(0x3a1a6a),
         .hull_light = hex(0xeadcff),
         .wing_front = hex(0x8a4ae8),
         .wing_back = hex(0x4a1e96),
         .accent = hex(0xff5ae0),
         .accent2 = hex(0xff5ae0),
         .outline = hex(0x12052a),
         .canopy_hi = hex(0xffb0f0),
         .canopy_lo = hex(0x8a1070),
         .flame = kPink},
        // 6: Arctic Bulwark, a broad armoured hull with box wings and hazard stripes.
        {.hull = {5, 41, 8.6f, 3.5f, 0.33f, 0.08f},
         .wing = {{31, 19}, {43.5f, 21.5f}, {45, 38.5f}, {31, 40.5f}},
         .wing_round = 1.0f,
         .engines = {{5, 43.4f, 0.85f}},
         .canopy_a = {kCx, 15},
         .canopy_b = {kCx, 10.5f},
         .canopy_ra = 3.4f,
         .canopy_rb = 2.2f,
         .livery = Livery::Hazard,
         .band_y = 30,
         .band_w = 1.0f,
         .light = {44.2f, 23},
         .hull_shadow = hex(0x6a86a8),
         .hull_light = hex(0xffffff),
         .wing_front = hex(0xd6e6f4),
         .wing_back = hex(0x8eaac4),
         .accent = hex(0xffc820),
         .accent2 = hex(0x1a1a1a),
         .outline = hex(0x0e1a2a),
         .canopy_hi = hex(0xffb08a),
         .canopy_lo = hex(0xa02810),
         .flame = kCyan},
        // 7: Solar Flare, crescent wings that sweep forward into horns.
        {.hull = {4, 40, 6.0f, 2.4f, 0.5f, 0.2f},
         .wing =
             {{27, 31}, {35, 27}, {40.5f, 20}, {43, 9}, {46, 13}, {46, 25}, {41.5f, 35}, {27, 40}},
         .wing_round = 0.6f,
         .engines = {{0, 41.6f, 1.0f}},
         .canopy_a = {kCx, 20},
         .canopy_b = {kCx, 12},
         .canopy_ra = 3.0f,
         .canopy_rb = 1.2f,
         .livery = Livery::Rays,
         .nose_cap_y = 9,
         .light = {44.6f, 10.6f},
         .hull_shadow = hex(0xa83a08),
         .hull_light = hex(0xfff0b8),
         .wing_front = hex(0xff9a2a),
         .wing_back = hex(0xc0200a),
         .accent = hex(0xffe040),
         .accent2 = hex(0xffffff),
         .outline = hex(0x2a0800),
         .canopy_hi = hex(0xa0f0ff),
         .canopy_lo = hex(0x0a5a9a),
         .flame = kSun},
        // 8: Shadow Wraith, a graphite flying wing traced in neon.
        {.hull = {4, 40, 3.8f, 1.6f, 0.55f, 0.1f},
         .wing = {{25.5f, 6.5f}, {46, 35}, {45, 39.5f}, {34.5f, 35.5f}, {26, 40}},
         .wing_round = 0.4f,
         .engines = {{6, 39.8f, 0.6f}},
         .canopy_a = {kCx, 21},
         .canopy_b = {kCx, 14},
         .canopy_ra = 2.2f,
         .canopy_rb = 1.1f,
         .livery = Livery::Neon,
         .light = {45.2f, 37},
         .hull_shadow = hex(0x30364a),
         .hull_light = hex(0x9aa4c0),
         .wing_front = hex(0x5a6480),
         .wing_back = hex(0x333a4e),
         .accent = hex(0x28f0ff),
         .accent2 = hex(0x28f0ff),
         .outline = hex(0x05070c),
         .canopy_hi = hex(0xff7a9a),
         .canopy_lo = hex(0x80102a),
         .flame = kCyan},
        // 9: Coral Halo, a ring wing on struts round a pearl hull.
        {.hull = {3.5f, 41, 5.6f, 2.0f, 0.5f, 0.2f},
         .wing = {{27, 26}, {39.5f, 26.2f}, {39.5f, 30}, {27, 31.5f}},
         .wing_round = 0.5f,
         .fin = {{26.5f, 34}, {31.5f, 40}, {31, 43.5f}, {26.5f, 42}},
         .ring_r = 15,
         .ring_t = 2.3f,
         .engines = {{0, 42.4f, 0.9f}},
         .canopy_a = {kCx, 19},
         .canopy_b = {kCx, 11.5f},
         .canopy_ra = 3.0f,
         .canopy_rb = 1.3f,
         .livery = Livery::Dots,
         .nose_cap_y = 7.5f,
         .light = {kCx + 10.6f, 17.4f},
         .hull_shadow = hex(0xa84a5a),
         .hull_light = hex(0xfff4f2),
         .wing_front = hex(0xff7a8a),
         .wing_back = hex(0xd84a6a),
         .accent = hex(0xffffff),
         .accent2 = hex(0xffe07a),
         .outline = hex(0x2a0810),
         .canopy_hi = hex(0xc0fff0),
         .canopy_lo = hex(0x108a7a),
         .flame = kViolet},
        // 10: Titan Trident, two forward prongs beside the nose, camouflage, three engines.
        {.hull = {3, 41, 5.2f, 1.8f, 0.5f, 0.15f},
         .wing = {{27, 20}, {45.5f, 30}, {45.5f, 38}, {27, 38.5f}},
         .wing_round = 0.6f,
         .fin = {{31, 36}, {37, 43}, {34, 44}, {30.5f, 40}},
         .pod_bottom = {33, 36},
         .pod_top = {33, 5.5f},
         .pod_r = 2.6f,
         .pod_tip_r = 0.9f,
         .engines = {{0, 42.2f, 0.8f}, {9, 39.4f, 0.6f}},
         .canopy_a = {kCx, 18},
         .canopy_b = {kCx, 11},
         .canopy_ra = 2.8f,
         .canopy_rb = 1.2f,
         .livery = Livery::Camo,
         .band_y = 26,
         .band_w = 0.9f,
         .nose_cap_y = 6.5f,
         .light = {45, 31},
         .hull_shadow = hex(0x3a4224),
         .hull_light = hex(0xdce4b8),
         .wing_front = hex(0x7a8a44),
         .wing_back = hex(0x45522a),
         .accent = hex(0x2a3418),
         .accent2 = hex(0xff8a20),
         .outline = hex(0x0e1206),
         .canopy_hi = hex(0xffd890),
         .canopy_lo = hex(0xb04a00),
         .flame = kOrange},
    };
    return kDesigns;
}

// Half the hull's width at height y, and 0 beyond nose or tail. Ahead of the waist the width grows
// from a point to w. For skin 2 (nose 3, tail 41, waist 0.55) the widest place is y 23.9, and
// halfway there, at y 13.45, the result is 5.4 * (1 - 0.5^1.5), about 3.5.
float hull_half(const Hull& h, float y) {
    if (y < h.nose_y || y > h.tail_y) return 0;
    const float s = (y - h.nose_y) / (h.tail_y - h.nose_y);
    if (s < h.waist) {
        const float u = s / h.waist;
        return h.w * (1 - std::pow(1 - u, h.nose_k));
    }
    // u is 0 at the waist and 1 at the tail. Squaring it makes the taper start gently, so no kink
    // shows at the widest place. Skin 2 ends at 5.4 * 0.88, about 4.75.
    const float u = (s - h.waist) / (1 - h.waist);
    return h.w * (1 - h.taper * u * u);
}

// Samples the profile at 33 heights down the right side and the same heights back up the left,
// which gives a closed polygon of 66 points.
std::vector<V2> hull_outline(const Hull& h) {
    constexpr int kSteps = 32;
    std::vector<V2> pts;
    for (int i = 0; i <= kSteps; ++i) {
        const float y = h.nose_y + (h.tail_y - h.nose_y) * static_cast<float>(i) / kSteps;
        pts.push_back({kCx + hull_half(h, y), y});
    }
    // Running upward here is what keeps the outline a simple loop; in the same order as the right
    // side its edges would cross.
    for (int i = kSteps; i >= 0; --i) {
        const float y = h.nose_y + (h.tail_y - h.nose_y) * static_cast<float>(i) / kSteps;
        pts.push_back({kCx - hull_half(h, y), y});
    }
    return pts;
}

// Uses floor rather than dropping the digits before the point, so negative input also lands in
// 0..1: -0.25 gives 0.75. The ray pattern depends on this, as its angles are negative above their
// origin.
float fract(float v) {
    return v - std::floor(v);
}

// The livery's share of `accent` (and a second share of `accent2`) at a point of the wing, q being
// the point folded onto the right-hand side and d its distance to the wing's edge.
struct Paint {
    float accent = 0, accent2 = 0;
};

// The caller mixes accent in first and accent2 over it, so accent2 wins where both apply. Patterns
// use the folded q and therefore match on both wings; the dots alone use the unfolded p.
Paint livery_at(const ShipDesign& s, V2 q, V2 p, float d, float px) {
    Paint out;
    switch (s.livery) {
        case Livery::Chevron: {
            // Chevrons pointing forward, three of them toward the tips.
            const float v = fract((q.y + (q.x - kCx) * 0.75f) / 4.2f);
            // |v - 0.5| * 4.2 turns the repeating fraction back into pixels from the stripe's
            // middle, so the edge can be smoothed with px. The second factor keeps the wing root
            // plain up to x 30.
            out.accent = cover(std::fabs(v - 0.5f) * 4.2f - 0.9f, px) * smoothstep(30, 33, q.x);
            break;
        }
        case Livery::Edge: {
            const float lead = sd_polygon(q, s.wing) + 1.6f;
            out.accent = cover(std::fabs(lead) - 0.55f, px) * smoothstep(28, 31, q.x);
            out.accent2 = 0.8f * cover(sd_circle(q, V2{39, 30}, 1.1f), px);
            break;
        }
        case Livery::Checker: {
            const int cx = static_cast<int>(std::floor((q.x - kCx) / 2.2f));
            const int cy = static_cast<int>(std::floor(q.y / 2.2f));
            // Squares of 2.2 pixels are painted where column and row add up to an even number.
            // They begin beyond x 33, next to the thin accent2 line at x 32.
            out.accent = ((cx + cy) % 2 == 0 && q.x > 33) ? 1.f : 0.f;
            out.accent2 = cover(std::fabs(q.x - 32) - 0.4f, px);
            break;
        }
        case Livery::Stripes: {
            const float v = fract((q.x - kCx) / 3.4f);
            // Stripes parallel to the hull, 1 pixel wide and 3.4 apart, starting about x 29.
            out.accent = cover(std::fabs(v - 0.5f) * 3.4f - 0.5f, px) * smoothstep(29, 30, q.x);
            break;
        }
        case Livery::Hazard: {
            const float v = fract((q.x + q.y) / 3.6f);
            // The smoothstep edges are in falling order, so the band covers the wing above y 25.5
            // and ends at 26.5. The diagonal stripes are multiplied by it and cannot run out of
            // the band.
            const float band = smoothstep(26.5f, 25.5f, q.y);
            out.accent = band;
            out.accent2 = band * cover(std::fabs(v - 0.5f) * 3.6f - 0.85f, px);
            break;
        }
        case Livery::Rays: {
            const V2 r = q - V2{kCx, 36};
            const float ang = std::atan2(r.y, r.x);
            // Divides the full turn round (24, 36) into 22 equal sectors, so the rays widen toward
            // the wing tips.
            const float v = fract(ang / (2 * kPi) * 22);
            out.accent =
                cover(std::fabs(v - 0.5f) - 0.22f, px * 0.5f) * smoothstep(5, 14, length(r));
            break;
        }
        case Livery::Neon: {
            // Takes d, the distance to the finished wing edge with its rounding, so the line stays
            // 1.1 inside the real outline.
            out.accent = cover(std::fabs(d + 1.1f) - 0.35f, px);
            const float seam = std::fabs(q.y - 6.5f - (q.x - 25.5f) * 1.39f + 9);
            out.accent2 = 0.6f * cover(seam - 0.3f, px) * smoothstep(29, 31, q.x);
            break;
        }
        case Livery::Dots: {
            // Cells of 3.2 pixels with a dot in the middle of each. 24 / 3.2 is 7.5, so a column
            // of dots falls on the centre line and the two wings match without folding. Another
            // spacing could lose that.
            const V2 cell{fract(p.x / 3.2f) - 0.5f, fract(p.y / 3.2f) - 0.5f};
            out.accent = 0.85f * cover(length(cell) * 3.2f - 0.75f, px);
            break;
        }
        case Livery::Camo: {
            const float n = fbm(q * 0.22f, 3, 77);
            // The narrow range from 0.56 to 0.6 cuts the smooth noise into patches with almost
            // hard edges.
            out.accent = smoothstep(0.56f, 0.6f, n) * 0.8f;
            out.accent2 = cover(std::fabs(q.x - 42) - 0.45f, px) * smoothstep(29, 31, q.y);
            break;
        }
    }
    return out;
}

// Both values are multiplied by the engine's size: len is the flame's length and wobble the
// sideways shift of its tip.
struct FlameStep {
    float len, wobble;
};
constexpr std::array<FlameStep, 4> kFlameSteps{FlameStep{9.4f, 0.0f}, FlameStep{12.2f, 0.5f},
                                               FlameStep{10.6f, -0.35f}, FlameStep{12.6f, -0.6f}};

// Draws four layers per engine from back to front: halo, outer flame, inner flame and core. It has
// to run before the hull parts, which then cover the roots of the flames.
void draw_flames(Canvas& c, const ShipDesign& s, int frame) {
    for (const Engine& e : s.engines) {
        // Pairs flicker out of step with the centre engine.
        const int f = (frame + (e.x > 0 ? 2 : 0)) % 4;
        // The table has four steps to match the % 4 above. frame must not be negative, since %
        // keeps the sign. On frame 1 a centre engine uses step 1 and a pair step 3.
        const FlameStep fl = kFlameSteps[static_cast<std::size_t>(f)];
        // An engine of size 0.7 on step 0 burns 9.4 * 0.7, about 6.6 pixels long.
        const float len = fl.len * e.size;
        const V2 base{kCx + e.x, e.y};
        const V2 tip = base + V2{fl.wobble * e.size, len};
        // For a pair the point is folded, so one taper paints both flames and their tips lean in
        // mirrored directions.
        auto fold = [&](V2 p) { return e.x > 0 ? mirror_x(p, kCx) : p; };
        auto outer = [&](V2 p) { return sd_taper(fold(p), base, tip, 4.0f * e.size, 0.6f); };
        // Worked out from the outer flame alone: the inner layers are shorter and narrower, so the
        // same box serves them. The reach of 5 is there for the halo.
        const Bounds fb = reach_of(outer, kShipSkinW, kShipSkinH, 5);
        c.glow([&](V2 p) {
            if (!fb.contains(p)) return Color{};
            // t is 0 at the nozzle and 1 just past the tip, so the halo weakens along the flame.
            // The clamp holds it at 0 above the nozzle.
            const float t = clamp01((p.y - base.y) / (len + 1));
            return fade(s.flame.glow, 0.6f * (1 - t) * falloff(std::max(outer(p), 0.f), 4.5f));
        });
        c.paint([&](V2 p) {
            if (!fb.contains(p)) return Color{};
            const float t = clamp01((p.y - base.y) / len);
            const Color col = mix(s.flame.hot, s.flame.cool, smoothstep(0.1f, 0.9f, t));
            return fade(col, cover(outer(p), c.px()) * (1 - 0.5f * t));
        });
        c.paint([&](V2 p) {
            if (!fb.contains(p)) return Color{};
            // The inner flame has 62 percent of the length and 60 percent of the wobble, which
            // makes it lean the same way and stay within the outer one.
            const V2 in_tip = base + V2{fl.wobble * 0.6f * e.size, len * 0.62f};
            const float d = sd_taper(fold(p), base, in_tip, 2.7f * e.size, 0.5f);
            const float t = clamp01((p.y - base.y) / (len * 0.62f));
            return fade(mix(s.flame.core, s.flame.hot, t), cover(d, c.px()));
        });
        c.paint([&](V2 p) {
            if (!fb.contains(p)) return Color{};
            // The core ignores the wobble: it stands still at the nozzle while the tip flickers.
            const float d = sd_taper(fold(p), base, base + V2{0, len * 0.34f}, 1.9f * e.size, 0.4f);
            return fade(s.flame.core, cover(d, c.px()));
        });
    }
}

}  // namespace

// Builds the ship from distance shapes and paints from back to front: flames, outline, fins,
// wings, pods, nozzles, hull, canopy, lights. Later parts hide the joints of earlier ones, so
// changing the order uncovers wing roots and flame bases. An index outside 2 to 10 takes the
// nearest skin.
void draw_ship_skin(Canvas& c, int frame, int index) {
    const auto& all = designs();
    const ShipDesign& s = all[static_cast<std::size_t>(std::clamp(index, 2, 10) - 2)];
    // Worked out once per call, as the hull painter asks for this polygon at very many points.
    const std::vector<V2> hull_pts = hull_outline(s.hull);
    const float px = c.px();

    auto hull = [&](V2 p) {
        // The sideways distance past the hull's greatest width, which cannot exceed the true
        // distance. Where it is above 4 it is returned as it stands, and the 66-edge polygon is
        // skipped. For skin 2 that is beyond 5.4 + 0.4 + 4 = 9.8 pixels from the centre line.
        const float bound = std::fabs(p.x - kCx) - s.hull.w - 0.4f;
        return bound > 4 ? bound : sd_polygon(p, hull_pts) - 0.4f;
    };
    auto wing_shape = [&](V2 p) {
        float d = sd_polygon(mirror_x(p, kCx), s.wing) - s.wing_round;
        if (s.ring_r > 0) {
            // Joins the ring to the wing panels, which then act as its struts. With ring_r 15 and
            // ring_t 2.3 the ring covers radius 12.7 to 17.3 round (24, 28).
            d = std::min(d, std::fabs(length(p - V2{kCx, 28}) - s.ring_r) - s.ring_t);
        }
        return d;
    };
    auto fin_shape = [&](V2 p) {
        return s.fin.empty() ? 1e3f : sd_polygon(mirror_x(p, kCx), s.fin) - 0.5f;
    };
    auto pod_shape = [&](V2 p) {
        if (s.pod_r <= 0) return 1e3f;
        return sd_taper(mirror_x(p, kCx), s.pod_bottom, s.pod_top, s.pod_r, s.pod_tip_r);
    };
    auto nozzle_shape = [&](V2 p) {
        float d = 1e3f;
        for (const Engine& e : s.engines) {
            const V2 q = e.x > 0 ? mirror_x(p, kCx) : p;
            const float k = e.size;
            // A trapezoid that flares downward, from 3.6 * k above the flame's origin to 1 pixel
            // below it, so it overlaps the flame's root. At size 0.7 its half-width grows from 2.8
            // to 3.64.
            const std::array<V2, 4> quad{
                V2{kCx + e.x - 4.0f * k, e.y - 3.6f * k}, V2{kCx + e.x + 4.0f * k, e.y - 3.6f * k},
                V2{kCx + e.x + 5.2f * k, e.y + 1.0f}, V2{kCx + e.x - 5.2f * k, e.y + 1.0f}};
            d = std::min(d, sd_polygon(q, quad) - 0.4f);
        }
        return d;
    };
    // The reach of 6 must cover what is painted outside a part: the outline, 1 pixel wide, and the
    // neon halo with its radius of 3.2. A wider halo needs a larger reach here and for the other
    // parts.
    const Bounds wing_b = reach_of(wing_shape, kShipSkinW, kShipSkinH, 6);
    auto wing = [&](V2 p) { return wing_b.contains(p) ? wing_shape(p) : 1e3f; };
    // Without fins the shape is 1e3f everywhere, so reach_of returns its starting box with x0
    // above x1. That box contains no point, and the fins drop out of the painting. Pods with pod_r
    // 0 work the same way.
    const Bounds fin_b = reach_of(fin_shape, kShipSkinW, kShipSkinH, 6);
    auto fin = [&](V2 p) { return fin_b.contains(p) ? fin_shape(p) : 1e3f; };
    const Bounds pod_b = reach_of(pod_shape, kShipSkinW, kShipSkinH, 6);
    auto pod = [&](V2 p) { return pod_b.contains(p) ? pod_shape(p) : 1e3f; };
    const Bounds nozzle_b = reach_of(nozzle_shape, kShipSkinW, kShipSkinH, 6);
    auto nozzle = [&](V2 p) { return nozzle_b.contains(p) ? nozzle_shape(p) : 1e3f; };
    // The union of the five parts. Outline and halo are taken from it, so they follow the
    // silhouette of the whole ship instead of circling its parts one by one.
    auto body = [&](V2 p) {
        return std::min(std::min(std::min(hull(p), wing(p)), std::min(fin(p), pod(p))), nozzle(p));
    };

    draw_flames(c, s, frame);

    if (s.livery == Livery::Neon) {
        // The dark hull gets a neon halo, which keeps it readable on the night sky.
        c.glow([&](V2 p) {
            return fade(s.accent, 0.35f * falloff(std::max(body(p) - 0.6f, 0.f), 3.2f));
        });
    }
    // Covers the whole silhouette grown by 1 pixel. The parts painted over it leave a dark line
    // round the outside.
    c.paint([&](V2 p) { return fade(s.outline, cover(body(p) - 1.0f, px)); });

    // Wing panels, fins and the ring: flat plates, the shaded (right) side a little darker.
    auto plate = [&](V2 p, float d, bool livery) {
        // q, the folded point, places pattern and gradient alike on both sides. The side itself is
        // read from the unfolded p, because the light comes from the left and must not be
        // mirrored.
        const V2 q = mirror_x(p, kCx);
        const bool left = p.x < kCx;
        Color col = mix(s.wing_front, s.wing_back, smoothstep(14, 42, q.y));
        col = shade(col, left ? 1.0f : 0.86f);
        if (livery) {
            const Paint pt = livery_at(s, q, p, d, px);
            col = mix(col, shade(s.accent, left ? 1.05f : 0.9f), pt.accent);
            col = mix(col, s.accent2, pt.accent2);
        }
        // The leading edge catches the light; edge shade gives the plate some thickness.
        if (s.wing.size() >= 2) {
            // The highlight is strongest within 0.2 of the wing's first segment and gone at 1.6.
            // Fins are measured against the same wing segment, so they catch it just where they
            // come near it.
            const float lead = sd_segment(q, s.wing[0], s.wing[1]);
            col = mix(col, hex(0xffffff), 0.45f * smoothstep(1.6f, 0.2f, lead));
        }
        // Darkens the last 1.4 pixels before the edge, by 24 percent at the edge itself.
        return shade(col, 1 - 0.24f * smoothstep(1.4f, 0, -d));
    };
    // Fins come before the wings, which overlap their roots. They carry no livery and are a tenth
    // darker, which sets them behind the wing.
    c.paint([&](V2 p) {
        const float d = fin(p);
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        return fade(shade(plate(p, d, false), 0.9f), a);
    });
    c.paint([&](V2 p) {
        const float d = wing(p);
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        return fade(plate(p, d, true), a);
    });

    // Pods: lit cylinders with a dark nozzle band.
    c.paint([&](V2 p) {
        const float d = pod(p);
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        // The axis of the pod on p's side, for instance 42.2 on the right and 48 - 42.2 = 5.8 on
        // the left. It is read from pod_top alone, so pod_bottom should have the same x.
        const float pod_x = p.x > kCx ? s.pod_top.x : 2 * kCx - s.pod_top.x;
        // Position across the pod from -1 to 1. The clamp matters: a value past 1 would put a
        // negative number under the square root in the next line.
        const float u = std::clamp((p.x - pod_x) / s.pod_r, -1.f, 1.f);
        // Shades the pod as a cylinder lit from the left: u -0.6 gives 0.97 and u 0.6 gives 0.31.
        // As u is not mirrored, both pods are lit from the same side.
        const float lam = clamp01(-0.55f * u + 0.8f * std::sqrt(1 - u * u));
        Color col = mix(s.hull_shadow, s.hull_light, lam);
        // A band 1.2 wide, 5 pixels below the upper end of the pod's axis.
        col = mix(col, s.accent2, 0.8f * cover(std::fabs(p.y - s.pod_top.y - 5) - 0.6f, px));
        col = mix(col, shade(s.outline, 1.6f),
                  0.85f * smoothstep(s.pod_bottom.y - 2.2f, s.pod_bottom.y - 1.4f, p.y));
        return fade(shade(col, 1 - 0.2f * smoothstep(1.2f, 0, -d)), a);
    });

    c.paint([&](V2 p) {
        const float d = nozzle(p);
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        // Measured from the ship's centre line, not the nozzle's, so the metal darkens from left
        // to right across the whole group of engines.
        const float u = (p.x - kCx) / 8.f;
        Color col = mix(hex(0x8993ab), hex(0x3a4258), clamp01(0.5f + 0.6f * u));
        float hot = 0;
        for (const Engine& e : s.engines) {
            // The metal heats up over the last stretch before the flame's origin and 1 pixel
            // beyond it. Heights alone are compared, and the strongest result among the engines
            // counts.
            hot = std::max(hot, smoothstep(e.y - 0.8f, e.y + 1.0f, p.y));
        }
        return fade(mix(col, s.flame.hot, 0.9f * hot), a);
    });

    // The hull: a lit cylinder with the design's band, spine and nose cap.
    c.paint([&](V2 p) {
        const float d = hull(p);
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        // The 0.4 matches the rounding in the hull shape. The lower limit of 0.8 keeps the next
        // division from blowing up at the nose, where hull_half goes to 0.
        const float hw = std::max(hull_half(s.hull, p.y) + 0.4f, 0.8f);
        const float u = std::clamp((p.x - kCx) / hw, -1.f, 1.f);
        const float nz = std::sqrt(1 - u * u);
        const float lam = clamp01(-0.5f * u + 0.78f * nz + 0.12f);
        Color col = mix(s.hull_shadow, s.hull_light, std::pow(lam, 0.9f));
        // A bright streak left of the middle. It is set as a fraction of the local width, so it
        // follows the hull's curve and narrows toward the nose.
        col = mix(col, hex(0xffffff), 0.5f * smoothstep(0.18f, 0, std::fabs(u + 0.42f)));
        if (s.band_y > 0) {
            // The accent is shaded by lam, so the band bends round the hull with its light instead
            // of lying flat on it. Spine, patches and nose cap do the same.
            col = mix(col, shade(s.accent, 0.75f + 0.35f * lam),
                      cover(std::fabs(p.y - s.band_y) - s.band_w, px));
        }
        if (s.spine_w > 0) {
            // The spine starts between y 20 and 22, which for skin 3 lies beneath the canopy
            // painted later, so its upper end stays hidden.
            col = mix(col, shade(s.accent, 0.7f + 0.4f * lam),
                      cover(std::fabs(p.x - kCx) - s.spine_w, px) * smoothstep(20, 22, p.y));
        }
        // Noise is read at the unfolded p, so these patches differ from left to right, unlike
        // those on the wings.
        if (s.livery == Livery::Camo) {
            col = mix(col, shade(s.accent, 0.6f + 0.6f * lam),
                      smoothstep(0.56f, 0.6f, fbm(p * 0.22f, 3, 91)) * 0.45f);
        }
        if (s.nose_cap_y > 0) {
            // Covers the hull above nose_cap_y. It comes after band, spine and patches and so
            // hides them where they meet.
            col = mix(col, shade(s.accent, 0.7f + 0.45f * lam), cover(p.y - s.nose_cap_y, px));
        }
        col = shade(col, 1 - 0.2f * smoothstep(1.2f, 0, -d));
        return fade(col, a);
    });

    auto canopy = [&](V2 p) {
        return sd_taper(p, s.canopy_a, s.canopy_b, s.canopy_ra, s.canopy_rb);
    };
    // The same shape grown by 0.8 in a dark tone, which leaves a frame round the glass.
    c.paint([&](V2 p) { return fade(shade(s.outline, 1.3f), cover(canopy(p) - 0.8f, px)); });
    c.paint([&](V2 p) {
        const float d = canopy(p);
        const float a = cover(d, px);
        if (a <= 0) return Color{};
        // The ends of the taper are round, so the radii are added to reach the real extent. For
        // skin 2 the glass runs from y 11 to y 22.8.
        const float top = s.canopy_b.y - s.canopy_rb, bottom = s.canopy_a.y + s.canopy_ra;
        const float t = clamp01((p.y - top) / (bottom - top));
        Color col = mix(s.canopy_hi, s.canopy_lo, smoothstep(0.1f, 0.95f, t));
        col = mix(col, shade(s.canopy_lo, 0.45f),
                  0.5f * smoothstep(-1.5f, 0, d) * smoothstep(0.3f, 1, t));
        // Moves the origin to the glint's centre, left of the middle and 35 percent down the
        // glass, then tilts it slightly. For skin 2 that is about (22.8, 15.1).
        const V2 g = rotate(p - V2{kCx - s.canopy_rb - 0.2f, mixf(top, bottom, 0.35f)}, -0.12f);
        // The glint grows with the canopy's length, but its half-height is kept at 0.9 or more so
        // it still shows on short glass.
        const float glint = sd_ellipse(g, {0, 0}, {0.7f, std::max(0.9f, (bottom - top) * 0.22f)});
        col = mix(col, hex(0xffffff), 0.9f * cover(glint, px));
        return fade(col, a);
    });

    // Navigation lights blink: bright on frames 0 and 1, dim on 2 and 3.
    if (s.light.x > 0) {
        // k scales both the halo and the lamp: the halo drops from 0.6 to 0.15 in the dim half,
        // and the lamp stays visible at reduced brightness.
        const float k = frame < 2 ? 1.f : 0.25f;
        // Both lamps blink together. They are painted last, so wings, ring and pods cannot cover
        // them.
        for (const V2 at : {s.light, V2{2 * kCx - s.light.x, s.light.y}}) {
            c.glow([&](V2 p) { return fade(s.accent2, 0.6f * k * falloff(length(p - at), 3.4f)); });
            c.paint([&](V2 p) {
                const Color core = mix(s.accent2, hex(0xffffff), 0.6f * k);
                return fade(shade(core, 0.5f + 0.5f * k), cover(sd_circle(p, at, 0.9f), px));
            });
        }
    }
}

}  // namespace velkoran::art
