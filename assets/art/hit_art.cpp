// How a hit looks: the burst of light over the ship and the glowing chips of debris. Both are
// drawn over the things they decorate; neither is anything's own art or box.
#include <algorithm>
#include <array>
#include <cmath>

#include "assets/art/art_draw.h"

namespace velkoran::art {

// A white-hot middle in an orange halo, with eight soft rays: it reads as a blow at a glance,
// even on a small phone, yet lasts too short a time to count as a flashing light.
void draw_hit_flash(Canvas& c, int) {
    const V2 o{64, 64};
    const Color hot = hex(0xfffaf0), warm = hex(0xffa040), red = hex(0xff4a30);
    // A soft halo that fills most of the square, orange turning red towards its rim.
    c.glow([&](V2 p) {
        const float t = 1 - clamp01(length(p - o) / 62);
        return fade(mix(red, warm, t), 0.75f * t * std::sqrt(t));
    });
    c.glow([&](V2 p) {
        const V2 d = p - o;
        const float r = length(d);
        const float ang = std::atan2(d.y, d.x);
        // Eight rays, each a sharp lobe of the angle, fading with the distance.
        const float lobe = std::pow(std::fabs(std::cos(ang * 4)), 10.f);
        const float t = 1 - clamp01(r / 62);
        return fade(hex(0xffd8a0), 0.8f * lobe * t * smoothstep(6, 16, r));
    });
    c.paint([&](V2 p) {
        const float t = 1 - clamp01(length(p - o) / 30);
        return fade(hot, 0.95f * t * t);
    });
}

// The chip of debris, drawn larger than its 6 px box and lit from within: a hot pale core in
// an amber glow, so a burst shows against any sky.
void draw_debris_glow(Canvas& c, int) {
    const V2 o{10, 10};
    c.glow([&](V2 p) { return fade(hex(0xffb050), 0.8f * falloff(length(p - o), 9.5f)); });
    const std::array<V2, 5> chip{V2{6.4f, 7.4f}, V2{12.4f, 5.8f}, V2{14.4f, 10.2f},
                                 V2{11.2f, 14.4f}, V2{6.2f, 12.8f}};
    c.paint([&](V2 p) {
        const float d = sd_polygon(p, chip) - 0.4f;
        const Color col = mix(hex(0xfff4d8), hex(0xffc878), clamp01((p.x + p.y - 14) / 12));
        return fade(col, cover(d, c.px()));
    });
}

}  // namespace velkoran::art
