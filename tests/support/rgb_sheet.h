#pragma once
// A contact sheet for a look by eye: an RGB picture over a solid ground, sprites blended onto
// it at their places (their alpha over what is there), written out as a PNG.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/image.h"
#include "stb_image_write.h"

namespace velkoran {

class RgbSheet {
  public:
    RgbSheet(int width, int height, Rgba ground)
        : width_(width), height_(height), rgb_(static_cast<std::size_t>(width * height * 3)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) put(x, y, ground);
    }
    int width() const { return width_; }
    int height() const { return height_; }

    void put(int x, int y, Rgba c) {
        std::uint8_t* d = at(x, y);
        d[0] = c.r, d[1] = c.g, d[2] = c.b;
    }
    // `img` with its top-left corner at (x0, y0), which must fit.
    void blend(const Image& img, int x0, int y0) {
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const Rgba p = img.at(x, y);
                std::uint8_t* d = at(x0 + x, y0 + y);
                const int src[3] = {p.r, p.g, p.b};
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<std::uint8_t>((src[k] * p.a + d[k] * (255 - p.a)) / 255);
            }
    }
    bool write_png(const std::string& path) const {
        return stbi_write_png(path.c_str(), width_, height_, 3, rgb_.data(), width_ * 3) != 0;
    }

  private:
    std::uint8_t* at(int x, int y) { return &rgb_[static_cast<std::size_t>((y * width_ + x) * 3)]; }

    int width_, height_;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace velkoran
