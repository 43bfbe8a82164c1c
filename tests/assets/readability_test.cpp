// How the hazards, pickups and power-ups read without colour: each art as drawn, in greyscale
// and through a deuteranopia simulation, side by side, for a look by eye.
// Run with --gtest_also_run_disabled_tests --gtest_filter=*LooksSheet*; the sheet goes to
// /tmp/velkoran_looks.png.
#include <gtest/gtest.h>
#include "stb_image_write.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/art/art.h"

namespace velkoran {
namespace {

// Draws fifteen sprite frames into one tall picture, a row for each frame and a column for each
// way of seeing it, then writes the picture as a PNG. A sprite pixel goes from sRGB bytes to
// linear light, through the grey or colour-blind weights, back to bytes, and is then blended over
// a sky that went through the same change. The DISABLED_ prefix keeps the test out of ordinary
// runs, and its one assertion is that the PNG was written, so judging the art is left to the
// viewer.
float to_linear(float c) {
    c /= 255.f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
std::uint8_t to_srgb(float l) {
    // The colour-blind weights can leave the 0 to 1 range: full yellow gives a red of 0.367 +
    // 0.861 = 1.228, and pure blue gives -0.228. Without the clamp the cast to a byte would get a
    // value it cannot hold.
    l = std::clamp(l, 0.f, 1.f);
    const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(c * 255));
}

// The order is the column order of the sheet, since the test casts the column number straight to a
// Look.
enum class Look { Colour, Grey, Deuteranopia };

Rgba seen(Rgba p, Look look) {
    if (look == Look::Colour) return p;
    const float r = to_linear(p.r), g = to_linear(p.g), b = to_linear(p.b);
    if (look == Look::Grey) {
        // The three weights add up to 1, so white stays white.
        const std::uint8_t y = to_srgb(0.2126f * r + 0.7152f * g + 0.0722f * b);
        return {y, y, y, p.a};
    }
    // Machado, Oliveira and Fernandes (2009), full deuteranopia, on linear light.
    return {to_srgb(0.367322f * r + 0.860646f * g - 0.227968f * b),
            to_srgb(0.280085f * r + 0.672501f * g + 0.047413f * b),
            to_srgb(-0.011820f * r + 0.042940f * g + 0.968881f * b), p.a};
}

TEST(Readability, DISABLED_LooksSheet) {
    struct Item {
        Art art;
        int frame;
    };
    const Item items[] = {
        {Art::Meteorito, 0},      {Art::Meteorito, 1},
        {Art::Saboteador, 0},     {Art::SabotV2, 0},
        {Art::DisparoEnemigo, 0}, {Art::DisparoEnemV2, 0},
        {Art::ShootingStar, 0},   {Art::FugazV2, 0},
        {Art::FugazMini, 0},      {Art::SignoAdvertencia, 0},
        {Art::EscudoSim, 0},      {Art::BoostSim, 0},
        {Art::LaserSim, 0},       {Art::HP, 0},
        {Art::SignoBonus, 0},
    };
    constexpr int kScale = 2, kCell = 150, kPad = 8;
    // Three cells with a gap on both sides of each: 3 * 150 + 4 * 8 = 482 pixels.
    const int width = 3 * kCell + 4 * kPad;
    const int height = static_cast<int>(std::size(items)) * (kCell + kPad) + kPad;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    for (int row = 0; row < static_cast<int>(std::size(items)); ++row) {
        const auto frames = generate_sprite(items[row].art, kScale);
        const Image& img = frames.at(static_cast<std::size_t>(items[row].frame));
        for (int col = 0; col < 3; ++col) {
            const Look look = static_cast<Look>(col);
            const int x0 = kPad + col * (kCell + kPad), y0 = kPad + row * (kCell + kPad);
            const Rgba sky = seen({4, 6, 20, 255}, look);
            // Shrinks a large sprite to fit the cell and never enlarges a small one: 300 by 100
            // gives 0.5, 60 by 60 stays at 1.
            const float k = std::min(1.f, std::min(kCell / float(img.w), kCell / float(img.h)));
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    // Works backwards from the cell to the sprite, so no cell pixel is left unset.
                    // At 300 by 100 and k = 0.5 the picture is 50 high, and cell row 50 reads
                    // sprite row 0.
                    const int sx = static_cast<int>((x - (kCell - img.w * k) / 2) / k);
                    const int sy = static_cast<int>((y - (kCell - img.h * k) / 2) / k);
                    Rgba p = sky;
                    if (sx >= 0 && sy >= 0 && sx < img.w && sy < img.h) {
                        const Rgba s = seen(img.at(sx, sy), look);
                        const auto mixc = [&](int a, int b) {
                            // An alpha of 128 turns 200 over a sky of 4 into (200 * 128 + 4 * 127)
                            // / 255 = 102.
                            return static_cast<std::uint8_t>((a * s.a + b * (255 - s.a)) / 255);
                        };
                        p = {mixc(s.r, sky.r), mixc(s.g, sky.g), mixc(s.b, sky.b), 255};
                    }
                    std::uint8_t* d =
                        &rgb[static_cast<std::size_t>(((y0 + y) * width + x0 + x) * 3)];
                    d[0] = p.r, d[1] = p.g, d[2] = p.b;
                }
        }
    }
    ASSERT_TRUE(stbi_write_png("/tmp/velkoran_looks.png", width, height, 3, rgb.data(), width * 3));
}

}  // namespace
}  // namespace velkoran
