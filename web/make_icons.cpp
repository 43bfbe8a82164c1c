// Draws the app icons of the web build (the PWA manifest's and the home-screen icon) from the
// game's own ship art: the default ship climbing out of a deep-blue star field, its engine
// glow lighting the space below. Run at build time: make_icons OUT_DIR.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "assets/art/art_draw.h"
#include "assets/art/draw.h"
#include "assets/image.h"
#include "core/random.h"
#include "platform/png_writer.h"
#include "stb_image_write.h"

namespace {

using velkoran::Image;
using velkoran::Rgba;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Straight-alpha "over" of (r, g, b, a) in 0..1 onto an opaque pixel.
void blend(Rgba& d, float r, float g, float b, float a) {
    a = clamp01(a);
    d.r = static_cast<std::uint8_t>(std::lround(d.r * (1 - a) + r * 255 * a));
    d.g = static_cast<std::uint8_t>(std::lround(d.g * (1 - a) + g * 255 * a));
    d.b = static_cast<std::uint8_t>(std::lround(d.b * (1 - a) + b * 255 * a));
}

Image make_icon(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    // The backdrop: a night-blue field with a lighter disc of sky behind the ship (flat
    // colours with a soft rim: they look calm and keep the picture small to download).
    const float rim = s * 0.012f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - s / 2,
                                       static_cast<float>(y) + 0.5f - s / 2);
            const float disc = clamp01((s * 0.40f - d) / rim);
            Rgba& p = img.at(x, y);
            p = Rgba{6, 9, 30, 255};
            blend(p, 26 / 255.f, 36 / 255.f, 92 / 255.f, disc);
        }
    // Stars, the same every build.
    velkoran::Random rnd(1001);
    for (int i = 0; i < 70; ++i) {
        const float cx = static_cast<float>(rnd.whole(0, 999)) / 1000 * s;
        const float cy = static_cast<float>(rnd.whole(0, 999)) / 1000 * s;
        const float rad = s * (0.002f + static_cast<float>(rnd.whole(0, 100)) / 100 * 0.005f);
        const float bright = 0.35f + static_cast<float>(rnd.whole(0, 100)) / 100 * 0.65f;
        const int x0 = std::max(0, static_cast<int>(cx - rad * 3)),
                  x1 = std::min(size - 1, static_cast<int>(cx + rad * 3));
        const int y0 = std::max(0, static_cast<int>(cy - rad * 3)),
                  y1 = std::min(size - 1, static_cast<int>(cy + rad * 3));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx,
                                           static_cast<float>(y) + 0.5f - cy) /
                                rad;
                blend(img.at(x, y), 0.85f, 0.9f, 1.0f, bright * std::exp(-d * d));
            }
    }
    // The ship, drawn by its own art code at the icon's resolution (about 58% of the height,
    // inside the round mask a phone may cut the icon to).
    constexpr int kShipW = 48, kShipH = 56;
    const int scale = std::max(1, static_cast<int>(s * 0.58f / kShipH));
    velkoran::art::Canvas c(kShipW, kShipH, scale);
    velkoran::art::draw_ship1001(c, 0);
    const Image ship = c.image();
    const int ox = (size - ship.w) / 2, oy = (size - ship.h) / 2;
    for (int y = 0; y < ship.h; ++y)
        for (int x = 0; x < ship.w; ++x) {
            const Rgba p = ship.at(x, y);
            if (p.a == 0 || ox + x < 0 || ox + x >= size || oy + y < 0 || oy + y >= size) continue;
            blend(img.at(ox + x, oy + y), p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f);
        }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    stbi_write_png_compression_level = 12;  // the icons are part of the download: squeeze them
    for (int size : {192, 512}) {
        std::string err;
        const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
        if (!velkoran::write_png(path, make_icon(size), &err)) {
            std::fprintf(stderr, "make_icons: %s\n", err.c_str());
            return 1;
        }
    }
    return 0;
}
