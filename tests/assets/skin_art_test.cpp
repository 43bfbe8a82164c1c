#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/art/art.h"
#include "support/rgb_sheet.h"

namespace velkoran {
namespace {

struct Series {
    const char* name;
    Art first;  // the second skin of the series; skins 2 to 10 follow in order
};
constexpr Series kSeries[] = {
    {"ships", Art::Ship1002},
    {"shots", Art::DisparoNave2002},
    {"accelerate", Art::BotonAcelerar3002},
    {"fire", Art::BotonDisparo4002},
};

std::vector<Art> series_arts(const Series& s) {
    std::vector<Art> arts;
    for (int i = 0; i < 9; ++i) arts.push_back(static_cast<Art>(static_cast<int>(s.first) + i));
    return arts;
}

// Light given off: the sum of premultiplied brightness over the picture.
double light(const Image& img) {
    double sum = 0;
    for (const Rgba& p : img.px) sum += (p.r + p.g + p.b) * static_cast<double>(p.a) / 255;
    return sum;
}

// Share of the pixels solid in exactly one of the two pictures, of those solid in either.
double silhouette_difference(const Image& a, const Image& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.px.size(); ++i) {
        const bool sa = a.px[i].a >= 128, sb = b.px[i].a >= 128;
        either += sa || sb;
        one += sa != sb;
    }
    return either ? static_cast<double>(one) / either : 0;
}

// No ship skin is a recolour of another: their outlines differ (a recolour scores 0), the
// default ship's included.
TEST(SkinArt, EveryShipHasItsOwnSilhouette) {
    std::vector<Art> ships{Art::Ship1001};
    for (Art a : series_arts(kSeries[0])) ships.push_back(a);
    std::vector<Image> first;
    for (Art a : ships) first.push_back(generate_sprite(a, 1)[0]);
    for (std::size_t i = 0; i < ships.size(); ++i) {
        for (std::size_t j = i + 1; j < ships.size(); ++j) {
            EXPECT_GT(silhouette_difference(first[i], first[j]), 0.12)
                << art_name(ships[i]) << " and " << art_name(ships[j]);
        }
    }
}

// The buttons' state reads at a glance: a lit accelerate button gives off clearly more light
// than an unlit one, and every charge step of a fire button more than the one before, the full
// button most of all.
TEST(SkinArt, ButtonStatesGiveOffMoreLightAsTheyLightUp) {
    for (Art a : series_arts(kSeries[2])) {
        const auto f = generate_sprite(a, 1);
        EXPECT_GT(light(f[1]), light(f[0]) * 1.25) << art_name(a);
    }
    for (Art a : series_arts(kSeries[3])) {
        const auto f = generate_sprite(a, 1);
        for (std::size_t i = 1; i < f.size(); ++i) {
            EXPECT_GT(light(f[i]), light(f[i - 1]) * 1.03) << art_name(a) << " frame " << i;
        }
        EXPECT_GT(light(f[5]), light(f[4]) * 1.2) << art_name(a);
    }
}

// Writes each series at scale 3 to /tmp/skins_<series>.png, one skin a row, every frame over the
// night sky and the first frame once more over a rock-brown patch, for a look by eye.
// Run with --gtest_also_run_disabled_tests --gtest_filter=*SkinSheet*.
TEST(SkinArt, DISABLED_SkinSheet) {
    const int scale = 3, pad = 8 * scale;
    for (const Series& s : kSeries) {
        const std::vector<Art> arts = series_arts(s);
        const ArtInfo info = art_info(arts[0]);
        const int cell_w = info.w * scale + pad, cell_h = info.h * scale + pad;
        const int width = pad + (info.frames + 1) * cell_w;
        const int height = pad + static_cast<int>(arts.size()) * cell_h;
        RgbSheet sheet(width, height, {4, 6, 20, 255});
        for (int y = 0; y < height; ++y)
            for (int x = pad + info.frames * cell_w - pad / 2; x < width; ++x)
                sheet.put(x, y, {120, 92, 66, 255});  // the rock-brown patch
        for (std::size_t row = 0; row < arts.size(); ++row) {
            std::vector<Image> frames = generate_sprite(arts[row], scale);
            frames.push_back(frames[0]);
            for (std::size_t f = 0; f < frames.size(); ++f)
                sheet.blend(frames[f], pad + static_cast<int>(f) * cell_w,
                            pad + static_cast<int>(row) * cell_h);
        }
        ASSERT_TRUE(sheet.write_png(std::string("/tmp/skins_") + s.name + ".png"));
    }
}

}  // namespace
}  // namespace velkoran
