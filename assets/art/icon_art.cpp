#include <algorithm>
#include <cmath>

#include "assets/art/art.h"
#include "assets/art/art_draw.h"
#include "assets/art/draw.h"
#include "assets/art/icon.h"

namespace velkoran {
namespace {

using namespace art;

// The tile in logical units 0..16: deep space from navy at the top to violet at the foot, a
// few stars, the three lanes faintly, and the glow of the engine under the ship.
Image tile(int size) {
    const int scale = std::max(1, size / 16);
    Canvas c(16, 16, scale);
    const float px = c.px();
    const V2 centre{8, 8};
    c.paint([&](V2 p) {
        const float d = sd_box(p, centre, {7.6f, 7.6f}, 3.0f);
        const float inside = cover(d, px);
        if (inside <= 0) return Color{};
        Color sky = mix(hex(0x0b1033), hex(0x2a1452), smoothstep(2, 16, p.y));
        // A lit rim, so the tile stands on light and dark desktops alike.
        const float rim = cover(std::fabs(d + 0.25f) - 0.22f, px);
        sky = mix(sky, hex(0x7d6cff), rim * 0.85f);
        return fade(sky, inside);
    });
    c.glow([&](V2 p) {
        if (sd_box(p, centre, {7.3f, 7.3f}, 2.8f) > 0) return Color{};
        Color light{};
        for (float lane : {4.f, 8.f, 12.f}) {  // the lanes, brightest where the ship flies
            const float k = falloff(std::fabs(p.x - lane), 0.18f) * 0.16f * smoothstep(1, 15, p.y);
            light.r += 0.35f * k;
            light.g += 0.45f * k;
            light.b += 0.9f * k;
        }
        const float flame = falloff(length((p - V2{8, 13.6f}) / V2{1.3f, 2.4f}), 1) * 0.9f;
        light.r += flame * 1.0f;
        light.g += flame * 0.55f;
        light.b += flame * 0.25f;
        for (int i = 0; i < 14; ++i) {  // stars, the same on every size
            const V2 s{1.6f + hash01(i, 1, 77) * 12.8f, 1.6f + hash01(i, 2, 77) * 12.8f};
            if (std::fabs(s.x - 8) < 3.2f && s.y > 3.5f) continue;  // none behind the ship
            const float r = 0.10f + hash01(i, 3, 77) * 0.16f;
            const float k = falloff(length(p - s), r + px);
            light.r += k;
            light.g += k;
            light.b += k;
        }
        // glow() adds colour times opacity: give it the light as a colour and its strength.
        const float a = std::min(1.f, std::max({light.r, light.g, light.b}));
        if (a <= 0) return Color{};
        return Color{light.r / a, light.g / a, light.b / a, a};
    });
    return c.image();
}

Rgba over_px(Rgba top, Rgba bottom) {
    const float ta = top.a / 255.f, ba = bottom.a / 255.f;
    const float a = ta + ba * (1 - ta);
    if (a <= 0) return {};
    const auto ch = [&](std::uint8_t t, std::uint8_t b) {
        const float v = (t * ta + b * ba * (1 - ta)) / a;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
    };
    return {ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b),
            static_cast<std::uint8_t>(std::lround(a * 255))};
}

}  // namespace

Image make_icon(int size) {
    size = std::clamp(size, 16, 1024);
    Image out = tile(size);
    if (out.w != size) {  // sizes that are no multiple of 16: the nearest tile, resampled
        Image sized(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                sized.at(x, y) = out.at(x * out.w / size, y * out.h / size);
        out = sized;
    }
    // The ship, drawn large at a whole scale and brought down by averaging, so its edges stay
    // as clean as in the game.
    const velkoran::ArtInfo info = art_info(Art::Ship1001);
    const float ship_h = size * 0.70f;
    const int scale = std::max(1, static_cast<int>(std::ceil(ship_h * 2 / info.h)));
    Canvas sc(info.w, info.h, scale);
    art::draw_ship1001(sc, 0);
    const Image ship = sc.image();
    const float k = ship_h / static_cast<float>(ship.h);  // target pixels per ship pixel
    const int tw = static_cast<int>(std::lround(ship.w * k)), th = static_cast<int>(ship_h);
    const int ox = (size - tw) / 2, oy = static_cast<int>(size * 0.10f);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const int x0 = static_cast<int>(x / k),
                      x1 = std::max(x0 + 1, static_cast<int>((x + 1) / k));
            const int y0 = static_cast<int>(y / k),
                      y1 = std::max(y0 + 1, static_cast<int>((y + 1) / k));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < std::min(y1, ship.h); ++sy)
                for (int sx = x0; sx < std::min(x1, ship.w); ++sx) {
                    const Rgba s = ship.at(sx, sy);
                    const float sa = s.a / 255.f;
                    r += s.r * sa;
                    g += s.g * sa;
                    b += s.b * sa;
                    a += sa;
                    ++n;
                }
            if (n == 0 || a <= 0) continue;
            const Rgba px{static_cast<std::uint8_t>(std::lround(r / a)),
                          static_cast<std::uint8_t>(std::lround(g / a)),
                          static_cast<std::uint8_t>(std::lround(b / a)),
                          static_cast<std::uint8_t>(std::lround(a / n * 255))};
            const int dx = ox + x, dy = oy + y;
            if (dx >= 0 && dx < size && dy >= 0 && dy < size)
                out.at(dx, dy) = over_px(px, out.at(dx, dy));
        }
    return out;
}

}  // namespace velkoran
