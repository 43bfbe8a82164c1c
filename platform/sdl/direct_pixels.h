#pragma once
// Pictures written straight into a 32-bit output picture (X R G B or A R G B in each word), as
// SDL's software renderer would write them, without its way round each draw (a queued command,
// a clip, a blit chosen and set up). For the few pixels of a small sprite that way round costs
// more than the pixels themselves; an opaque picture is a copy of its rows.
#include <cstdint>

#include "assets/image.h"

namespace velkoran {

// The output's pixels and the rectangle of them that may change, [x0, x1) x [y0, y1).
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes a row
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

// The part of a w x h picture put with its top left at (x, y) that falls within the target's
// clip: [x0, x1) x [y0, y1) in output pixels. Empty (x0 >= x1 or y0 >= y1) when none does.
struct Span {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};
Span clipped(const PixelTarget& t, int x, int y, int w, int h);

// Copies the picture's words as they are (a picture in the output's own format).
// `src_pitch` is in words.
void copy_pixels(const PixelTarget& t, const std::uint32_t* src, int src_pitch, int w, int h, int x,
                 int y);

// Straight-alpha ARGB over the output: c = (s a + d (255 - a)) / 255, rounded (for pictures of
// our own making, as near the true blend as 8 bits go). The output's alpha in these three is
// kept opaque where it was.
void blend_rounded(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y);

// Straight-alpha ARGB over the output, as SDL blends it: d + (s - d) a / 256, rounded down.
void blend_pixels(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y);

// As SDL blends a picture drawn with a colour and alpha modulation: each channel times the
// tint's (truncated, c * m / 255), the colour then times its alpha, then over the output:
// d = s + (255 - a) d / 255.
void blend_tinted(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y,
                  Rgba tint);

}  // namespace velkoran
