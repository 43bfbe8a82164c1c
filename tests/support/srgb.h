#pragma once
// sRGB to linear light by table: the readability tests read every pixel of many screenshots,
// and the table holds the very floats the formula gives.
#include <array>
#include <cmath>
#include <cstdint>

namespace velkoran::testing {

inline float srgb_to_linear(std::uint8_t c) {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float v = static_cast<float>(i) / 255.f;
            t[static_cast<std::size_t>(i)] =
                v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table[c];
}

}  // namespace velkoran::testing
