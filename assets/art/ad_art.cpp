// Ads: the panel of the house banner, a strip of night-blue glass with a violet-to-cyan rim and
// a small gold "AD" tag in its corner, in the colours of the shop's cards.
#include <algorithm>
#include <cmath>

#include "assets/art/art_draw.h"

namespace velkoran::art {

namespace {
constexpr V2 kPanelC{160, 25}, kPanelHalf{159, 24};
constexpr float kRound = 9;
}  // namespace

void draw_ad_banner(Canvas& c, int) {
    // The rim: a gradient from violet on the left to cyan on the right.
    c.paint([&](V2 p) {
        const float d = sd_box(p, kPanelC, kPanelHalf, kRound);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        return fade(mix(hex(0x9a5cff), hex(0x3fd4ff), clamp01(p.x / 320)), a);
    });
    // The glass inside, darker at the foot, with a sheen over its upper half.
    c.paint([&](V2 p) {
        const float d = sd_box(p, kPanelC, kPanelHalf - V2{2, 2}, kRound - 2);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = mix(hex(0x1d2a66), hex(0x0a1030), clamp01(p.y / 50));
        col = mix(col, hex(0x3a4fa8), 0.35f * smoothstep(25, 4, p.y));
        // A soft light behind the picture on the left.
        col = mix(col, hex(0x4a6cd8), 0.55f * falloff(length(p - V2{30, 25}), 26));
        return fade(col, a);
    });
    // The tag: a gold lozenge in the top right corner.
    c.paint([&](V2 p) {
        const float d = sd_box(p, V2{298, 12}, V2{13, 7}, 3.5f);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        return fade(mix(hex(0xffe38a), hex(0xd9a21c), clamp01((p.y - 5) / 14)), a);
    });
    // "AD" in the tag, in two strokes each.
    c.paint([&](V2 p) {
        float d = sd_segment(p, {290, 16}, {293, 8}) - 0.9f;         // A, left leg
        d = std::min(d, sd_segment(p, {293, 8}, {296, 16}) - 0.9f);  // A, right leg
        d = std::min(d, sd_segment(p, {291.3f, 13}, {294.7f, 13}) - 0.8f);
        d = std::min(d, sd_segment(p, {300, 8}, {300, 16}) - 0.9f);  // D, stem
        // D, the bowl: the right half of a ring.
        const float bowl =
            std::max(std::fabs(sd_ellipse(p, {300, 12}, {4.5f, 4})) - 0.9f, 300 - p.x);
        d = std::min(d, bowl);
        return fade(hex(0x3a2400), cover(d, c.px()));
    });
}

}  // namespace velkoran::art
