#include "platform/sdl/picture_making.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkoran {

PlacedPicture turn_picture(const Image& src, float pivot_x, float pivot_y, float kx, float ky,
                           float angle) {
    PlacedPicture out;
    if (src.w <= 0 || src.h <= 0 || kx == 0 || ky == 0) return out;
    const double rad = static_cast<double>(angle) * std::numbers::pi / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    // Forward, a source offset d from the pivot lands at (c kx dx + s ky dy, -s kx dx + c ky dy)
    // on screen (y grows downwards, so counter-clockwise turns +x towards -y).
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (const auto& [cx, cy] : {std::pair{0, 0}, {src.w, 0}, {0, src.h}, {src.w, src.h}}) {
        const double dx = (cx - pivot_x) * kx, dy = (cy - pivot_y) * ky;
        const double ox = c * dx + s * dy, oy = -s * dx + c * dy;
        x0 = std::min(x0, ox), x1 = std::max(x1, ox);
        y0 = std::min(y0, oy), y1 = std::max(y1, oy);
    }
    // One pixel more all round for the filter's soft edge.
    out.x = static_cast<int>(std::floor(x0)) - 1;
    out.y = static_cast<int>(std::floor(y0)) - 1;
    const int w = static_cast<int>(std::ceil(x1)) + 1 - out.x;
    const int h = static_cast<int>(std::ceil(y1)) + 1 - out.y;
    out.img = Image(w, h);

    // Premultiplied source texel, transparent beyond the picture.
    const auto texel = [&](int x, int y, double* p) {
        if (x < 0 || y < 0 || x >= src.w || y >= src.h) return;
        const Rgba& q = src.at(x, y);
        const double a = q.a;
        p[0] = q.r * a, p[1] = q.g * a, p[2] = q.b * a, p[3] = a;
    };
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            // This pixel's centre, back through the turn and the scale to the source.
            const double ox = out.x + u + 0.5, oy = out.y + v + 0.5;
            const double sx = pivot_x + (c * ox - s * oy) / kx - 0.5;
            const double sy = pivot_y + (s * ox + c * oy) / ky - 0.5;
            const double fx = std::floor(sx), fy = std::floor(sy);
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            const double wx = sx - fx, wy = sy - fy;
            double sum[4] = {0, 0, 0, 0};
            const double weight[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
            for (int k = 0; k < 4; ++k) {
                double p[4] = {0, 0, 0, 0};
                texel(ix + (k & 1), iy + (k >> 1), p);
                for (int ch = 0; ch < 4; ++ch) sum[ch] += weight[k] * p[ch];
            }
            if (sum[3] < 0.5) continue;  // stays transparent
            const auto byte = [](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            out.img.at(u, v) = {byte(sum[0] / sum[3]), byte(sum[1] / sum[3]), byte(sum[2] / sum[3]),
                                byte(sum[3])};
        }
    return out;
}

PixelRect opaque_core(const Image& img) {
    PixelRect best;
    if (img.w <= 0 || img.h <= 0) return best;
    // Row by row, how many opaque pixels stand above each column; the largest rectangle under
    // that skyline (a stack of rising heights) is the largest ending on this row.
    std::vector<int> height(static_cast<std::size_t>(img.w) + 1, 0);
    std::vector<int> stack;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            int& hx = height[static_cast<std::size_t>(x)];
            hx = img.at(x, y).a == 255 ? hx + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= img.w; ++x) {
            const int hx = height[static_cast<std::size_t>(x)];  // 0 past the end
            while (!stack.empty() && height[static_cast<std::size_t>(stack.back())] >= hx) {
                const int top = height[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (top * (x - left) > best.w * best.h) best = {left, y - top + 1, x - left, top};
            }
            stack.push_back(x);
        }
    }
    return best;
}

PlacedPicture compose_glyphs(const Image& atlas, const std::vector<GlyphQuad>& quads, int scale) {
    PlacedPicture out;
    struct Spot {
        int sx, sy, w, h, x, y;
    };
    std::vector<Spot> spots;
    spots.reserve(quads.size());
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const GlyphQuad& q : quads) {
        // Glyph destinations sit on whole atlas pixels (the layout snaps them there).
        const Spot p{static_cast<int>(q.sx),
                     static_cast<int>(q.sy),
                     static_cast<int>(q.sw),
                     static_cast<int>(q.sh),
                     static_cast<int>(std::lround(q.dx * static_cast<float>(scale))),
                     static_cast<int>(std::lround(q.dy * static_cast<float>(scale)))};
        if (p.w <= 0 || p.h <= 0) continue;
        if (spots.empty()) x0 = p.x, y0 = p.y, x1 = p.x + p.w, y1 = p.y + p.h;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.w), y1 = std::max(y1, p.y + p.h);
        spots.push_back(p);
    }
    if (spots.empty()) return out;
    out.x = x0, out.y = y0;
    out.img = Image(x1 - x0, y1 - y0);
    for (Rgba& p : out.img.px) p = {255, 255, 255, 0};
    for (const Spot& p : spots)
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const int ax = p.sx + x, ay = p.sy + y;
                if (ax < 0 || ay < 0 || ax >= atlas.w || ay >= atlas.h) continue;
                const int a = atlas.at(ax, ay).a;
                // White over white: only the coverage adds up where two glyphs touch.
                std::uint8_t& d = out.img.at(p.x - x0 + x, p.y - y0 + y).a;
                d = static_cast<std::uint8_t>(a + (d * (255 - a) + 127) / 255);
            }
    return out;
}

}  // namespace velkoran
