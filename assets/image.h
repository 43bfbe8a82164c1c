#pragma once
// A plain RGBA picture: what the art and font code hands to the backends.
#include <cstdint>
#include <vector>

namespace velkoran {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;  // row-major, w * h

    Image() = default;
    Image(int width, int height)
        : w(width), h(height), px(static_cast<std::size_t>(width * height)) {}
    Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

}  // namespace velkoran
