#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/art/art.h"
#include "stb_image_write.h"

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
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* d = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
                const bool rock = x >= pad + info.frames * cell_w - pad / 2;
                d[0] = rock ? 120 : 4, d[1] = rock ? 92 : 6, d[2] = rock ? 66 : 20;
            }
        }
        for (std::size_t row = 0; row < arts.size(); ++row) {
            std::vector<Image> frames = generate_sprite(arts[row], scale);
            frames.push_back(frames[0]);
            for (std::size_t f = 0; f < frames.size(); ++f) {
                const Image& img = frames[f];
                const int x0 = pad + static_cast<int>(f) * cell_w;
                const int y0 = pad + static_cast<int>(row) * cell_h;
                for (int y = 0; y < img.h; ++y) {
                    for (int x = 0; x < img.w; ++x) {
                        const Rgba p = img.at(x, y);
                        std::uint8_t* d =
                            &rgb[static_cast<std::size_t>(((y0 + y) * width + x0 + x) * 3)];
                        const int src[3] = {p.r, p.g, p.b};
                        for (int k = 0; k < 3; ++k) {
                            d[k] = static_cast<std::uint8_t>((src[k] * p.a + d[k] * (255 - p.a)) /
                                                             255);
                        }
                    }
                }
            }
        }
        const std::string path = std::string("/tmp/skins_") + s.name + ".png";
        ASSERT_TRUE(stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3));
    }
}

}  // namespace
}  // namespace velkoran
