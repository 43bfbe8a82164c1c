// What speaks to the player over the game: the first flight's hands, keys and pulse, and the
// card that offers to undo an erase.
#include <array>

#include "assets/art/art_draw.h"

namespace velkoran::art {

void draw_lesson_hand(Canvas& c, int frame) {
    // 80 x 100, origin at the fingertip (40, 92): a gloved hand pointing down, pressing. Frame 1
    // is the other hand, its thumb on the other side.
    const bool right = frame == 1;
    auto side = [&](V2 p) { return right ? V2{80 - p.x, p.y} : p; };
    auto sd = [&](V2 q) {
        const V2 p = side(q);
        float d = sd_box(p, {42, 34}, {19, 17}, 11);                      // the back of the hand
        d = smooth_union(d, sd_capsule(p, {40, 44}, {40, 84}, 7.5f), 3);  // the finger pressing
        d = smooth_union(d, sd_capsule(p, {25, 36}, {15, 56}, 6.5f), 3);  // the thumb
        for (float x : {48.f, 57.f}) d = std::min(d, sd_capsule(p, {x, 42}, {x, 50}, 5.5f));
        return std::min(d, sd_box(p, {42, 12}, {15, 9}, 4));  // the cuff
    };
    c.glow([&](V2 p) {
        const float d = sd(p);
        return fade(hex(0x8fd8ff), d > 0 ? 0.55f * falloff(d, 6) : 0);
    });
    c.paint([&](V2 p) { return fade(hex(0x0c1430), cover(sd(p) - 1.6f, c.px())); });
    c.paint([&](V2 p) {
        const float d = sd(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const V2 q = side(p);
        Color col = mix(hex(0xffffff), hex(0xc4d4ee), clamp01((q.x - 26) / 40));
        if (q.y < 21) col = mix(hex(0x5aa8ff), hex(0x2f6dff), clamp01((q.y - 3) / 18));
        // The finger's nail catches the light.
        col =
            mix(col, hex(0xffffff), 0.6f * cover(sd_capsule(q, {40, 74}, {40, 82}, 3.2f), c.px()));
        return fade(col, a);
    });
}

void draw_key_cap(Canvas& c, int frame) {
    // 64 x 64, origin at the middle: a key of the keyboard, its arrow pointing left (0), right
    // (1) or up (2).
    const V2 ctr{32, 32};
    auto cap = [&](V2 p) { return sd_box(p, ctr, {27, 27}, 9); };
    c.glow([&](V2 p) {
        const float d = cap(p);
        return fade(hex(0x8fd8ff), d > 0 ? 0.45f * falloff(d, 5) : 0);
    });
    c.paint([&](V2 p) { return fade(hex(0x0c1430), cover(cap(p - V2{0, 3}) - 1.2f, c.px())); });
    c.paint([&](V2 p) {
        const float d = cap(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        Color col = mix(hex(0xf4f7fc), hex(0xb8c4da), clamp01((p.y - 6) / 52));
        // The dished top, a little darker than the rim.
        col = mix(col, hex(0xdde5f2), cover(sd_box(p, ctr - V2{0, 3}, {20, 19}, 7), c.px()));
        return fade(col, a);
    });
    const float turn = frame == 0 ? kPi : (frame == 1 ? 0 : -kPi / 2);
    const std::array<V2, 7> arrow{V2{13, 0},  V2{1, -11}, V2{1, -5}, V2{-12, -5},
                                  V2{-12, 5}, V2{1, 5},   V2{1, 11}};
    c.paint([&](V2 p) {
        const V2 q = rotate(p - (ctr - V2{0, 3}), -turn);
        return fade(hex(0x1b2a55), cover(sd_polygon(q, arrow) - 0.6f, c.px()));
    });
}

void draw_lesson_ring(Canvas& c, int) {
    // 96 x 96, origin at the middle: a thin ring of light, tinted and swelled as it is drawn.
    const V2 ctr{48, 48};
    c.glow([&](V2 p) {
        const float d = std::fabs(length(p - ctr) - 40) - 2;
        return fade(hex(0xffffff), d > 0 ? 0.7f * falloff(d, 5) : 1);
    });
}

void draw_undo_card(Canvas& c, int frame) {
    // 420 x 76, origin at the middle: a dark card with a bright rim; on frame 0 the "Undo"
    // button is a pill of its own at its right end (x 296 to 404), frame 1 is the card alone.
    const V2 ctr{210, 38};
    auto card = [&](V2 p) { return sd_box(p, ctr, {206, 34}, 16); };
    c.glow([&](V2 p) {
        const float d = card(p);
        return fade(hex(0x3aa8ff), d > 0 ? 0.5f * falloff(d, 4) : 0);
    });
    c.paint([&](V2 p) {
        const float d = card(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 4) / 68);
        Color col = mix(hex(0x1d2c66), hex(0x0b1234), t);
        col = mix(mix(hex(0x7fe6ff), hex(0x2f6dff), t), col, cover(d + 2.4f, c.px()));
        return fade(col, a);
    });
    if (frame == 1) return;
    auto pill = [&](V2 p) { return sd_box(p, {350, 38}, {52, 22}, 22); };
    c.paint([&](V2 p) {
        const float d = pill(p);
        const float a = cover(d, c.px());
        if (a <= 0) return Color{};
        const float t = clamp01((p.y - 16) / 44);
        Color col = mix(hex(0xffd466), hex(0xe08a1e), t);
        col = mix(col, hex(0xffffff), 0.35f * smoothstep(1.5f, 0, std::fabs(d + 1)) * (1 - t));
        return fade(col, a);
    });
}

}  // namespace velkoran::art
