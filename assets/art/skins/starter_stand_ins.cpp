// Plain looks for the three starter skins 2001, 3001 and 4001, kept only until the fight-back
// art with the same names reaches this branch: on that merge this file, its three table rows
// and its three enum entries go, and the fight-back drawings are used.
#include <cmath>

#include "assets/art/skins/button_plate.h"
#include "assets/art/skins/skin_draw.h"

namespace velkoran::art {

void draw_starter_shot(Canvas& c, int frame) {
    const float len = 18 + 1.5f * static_cast<float>(frame % 3);
    auto bolt = [&](V2 p) { return sd_taper(p, V2{7, 4 + len}, V2{7, 4}, 1.2f, 2.6f); };
    c.glow([&](V2 p) { return fade(hex(0xff8a2a), 0.7f * falloff(std::max(bolt(p), 0.f), 3.5f)); });
    c.paint([&](V2 p) { return fade(hex(0xffb04a), cover(bolt(p), c.px())); });
    c.paint([&](V2 p) { return fade(hex(0xfff4d0), cover(bolt(p) + 1, c.px())); });
}

void draw_starter_accel(Canvas& c, int frame) {
    const ButtonLook look{Plate::Circle, hex(0xe4ecf6), hex(0x56637a), hex(0x1a2436),
                          hex(0x0a1020), hex(0x3a6ab0), hex(0x102a5a), hex(0x5a6a80),
                          hex(0xffffff), hex(0x8ad0ff)};
    const float lit = frame % 2 ? 1.f : 0.f;
    draw_plate(c, look, lit);
    draw_icon(
        c,
        [](V2 p) {
            const V2 q{std::fabs(p.x - 32), p.y - 20};
            return sd_segment(q, V2{0, 0}, V2{11, 10}) - 3;
        },
        look.icon_off, look.icon_on, look.glow, lit);
}

void draw_starter_fire(Canvas& c, int frame) {
    const ButtonLook look{Plate::Circle, hex(0xf0e0d8), hex(0x6a4a3a), hex(0x2a1410),
                          hex(0x140806), hex(0xd04a20), hex(0x601a08), hex(0x6a4a40),
                          hex(0xffffff), hex(0xff7a30)};
    const int charge = std::clamp(frame, 0, 5);
    draw_plate(c, look, charge == 5 ? 1.f : 0.f);
    for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + (static_cast<float>(i) + 0.5f) * 2 * kPi / 5;
        const V2 at = kButtonCentre + V2{std::cos(a), std::sin(a)} * 15;
        draw_icon(
            c, [&](V2 p) { return sd_circle(p, at, 3.2f); }, hex(0x3a2018), hex(0xffa040),
            look.glow, i < charge ? 1.f : 0.f);
    }
    draw_icon(
        c, [](V2 p) { return sd_circle(p, kButtonCentre, 5); }, look.icon_off, look.icon_on,
        look.glow, charge == 5 ? 1.f : 0.f);
}

}  // namespace velkoran::art
