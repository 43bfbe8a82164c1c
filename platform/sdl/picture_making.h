#pragma once
// Pictures made once from other pictures, for the software renderer to copy frame after frame
// instead of doing the same work again: a sprite turned (scaled, mirrored) about its origin,
// and the glyphs of a text put together into one picture. Straight alpha throughout, as the
// renderer blends.
#include <vector>

#include "assets/fonts/font_set.h"
#include "assets/image.h"

namespace velkoran {

// A picture and where its top left lies, in whole pixels, from the point it was made about.
struct PlacedPicture {
    Image img;
    int x = 0, y = 0;
};

// `src` scaled by kx, ky output pixels per source pixel (negative: mirrored), then turned
// `angle` degrees counter-clockwise on screen, about the source point (pivot_x, pivot_y); the
// pivot lands on a pixel corner. Filtered bilinearly (in premultiplied alpha, so no dark
// fringe); beyond the picture is transparent.
PlacedPicture turn_picture(const Image& src, float pivot_x, float pivot_y, float kx, float ky,
                           float angle);

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest rectangle of the picture with no pixel that lets anything through (empty when
// every pixel does).
PixelRect opaque_core(const Image& img);

// The glyphs of one laid-out text (quads from a FontSet at `scale`) copied from the atlas into
// one transparent picture at the atlas's scale: white, coverage in alpha. Its place is its top
// left in atlas pixels of the logical plane (logical * scale). An empty picture for no glyphs.
PlacedPicture compose_glyphs(const Image& atlas, const std::vector<GlyphQuad>& quads, int scale);

}  // namespace velkoran
