#include "platform/sdl/direct_pixels.h"

#include <algorithm>
#include <cstring>

namespace velkoran {

Span clipped(const PixelTarget& t, int x, int y, int w, int h) {
    return {std::max(x, t.x0), std::max(y, t.y0), std::min(x + w, t.x1), std::min(y + h, t.y1)};
}

void copy_pixels(const PixelTarget& t, const std::uint32_t* src, int src_pitch, int w, int h, int x,
                 int y) {
    const Span s = clipped(t, x, y, w, h);
    if (s.empty()) return;
    const auto n = static_cast<std::size_t>(s.x1 - s.x0) * 4;
    for (int v = s.y0; v < s.y1; ++v)
        std::memcpy(t.row(v) + s.x0,
                    src + static_cast<std::ptrdiff_t>(v - y) * src_pitch + (s.x0 - x), n);
}

void blend_rounded(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y) {
    const Span s = clipped(t, x, y, w, h);
    for (int v = s.y0; v < s.y1; ++v) {
        const std::uint32_t* p = argb + static_cast<std::ptrdiff_t>(v - y) * w + (s.x0 - x);
        std::uint32_t* d = t.row(v) + s.x0;
        for (int u = s.x0; u < s.x1; ++u, ++p, ++d) {
            const std::uint32_t a = *p >> 24;
            if (a == 0) continue;
            if (a == 255) {
                *d = *p;
                continue;
            }
            // Red and blue side by side in one word.
            const std::uint32_t na = 255 - a, o = *d;
            std::uint32_t rb = (*p & 0xff00ffu) * a + (o & 0xff00ffu) * na + 0x800080u;
            rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
            std::uint32_t g = ((*p >> 8) & 0xffu) * a + ((o >> 8) & 0xffu) * na + 0x80u;
            g = ((g + (g >> 8)) >> 8) & 0xffu;
            std::uint32_t da = (o >> 24) * na + 0x80u;
            da = a + (((da + (da >> 8)) >> 8) & 0xffu);
            *d = da << 24 | rb | g << 8;
        }
    }
}

void blend_pixels(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y) {
    // As SDL blends a picture with alpha of its own: d + (s - d) a / 256, rounded down; a
    // pixel that lets nothing through is copied, one that hides nothing skipped.
    const Span s = clipped(t, x, y, w, h);
    for (int v = s.y0; v < s.y1; ++v) {
        const std::uint32_t* p = argb + static_cast<std::ptrdiff_t>(v - y) * w + (s.x0 - x);
        std::uint32_t* d = t.row(v) + s.x0;
        for (int u = s.x0; u < s.x1; ++u, ++p, ++d) {
            const std::uint32_t a = *p >> 24;
            if (a == 0) continue;
            if (a == 255) {
                *d = *p;
                continue;
            }
            const std::uint32_t o = *d;
            const auto mix = [a](std::uint32_t sv, std::uint32_t dv) {
                const int k = static_cast<int>(sv & 0xffu), l = static_cast<int>(dv & 0xffu);
                return static_cast<std::uint32_t>(((k - l) * static_cast<int>(a) >> 8) + l) & 0xffu;
            };
            std::uint32_t da = (o >> 24) * (255 - a) + 0x80u;
            da = a + (((da + (da >> 8)) >> 8) & 0xffu);
            *d = da << 24 | mix(*p >> 16, o >> 16) << 16 | mix(*p >> 8, o >> 8) << 8 | mix(*p, o);
        }
    }
}

void blend_tinted(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y,
                  Rgba tint) {
    const Span s = clipped(t, x, y, w, h);
    const std::uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (int v = s.y0; v < s.y1; ++v) {
        const std::uint32_t* p = argb + static_cast<std::ptrdiff_t>(v - y) * w + (s.x0 - x);
        std::uint32_t* d = t.row(v) + s.x0;
        for (int u = s.x0; u < s.x1; ++u, ++p, ++d) {
            const std::uint32_t a = (*p >> 24) * ma / 255;
            if (a == 0) continue;
            std::uint32_t r = ((*p >> 16) & 0xffu) * mr / 255;
            std::uint32_t g = ((*p >> 8) & 0xffu) * mg / 255;
            std::uint32_t b = (*p & 0xffu) * mb / 255;
            if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
            const std::uint32_t na = 255 - a, o = *d;
            r += ((o >> 16) & 0xffu) * na / 255;
            g += ((o >> 8) & 0xffu) * na / 255;
            b += (o & 0xffu) * na / 255;
            const std::uint32_t da = a + (o >> 24) * na / 255;
            *d = da << 24 | r << 16 | g << 8 | b;
        }
    }
}

}  // namespace velkoran
