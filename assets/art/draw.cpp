/*
 * Distance functions, noise and the final image export for the drawing toolkit. The distance
 * functions return a signed or plain distance that callers turn into coverage, so shapes combine
 * through min, max and offsets before any colour is chosen. The noise is layered: fbm sums
 * value_noise, which blends hash01 values at lattice corners. Canvas gathers premultiplied floats
 * through its paint and glow templates, and image() converts them to straight 8-bit alpha without
 * changing the buffer.
 */
#include "assets/art/draw.h"

namespace velkoran::art {

float sd_circle(V2 p, V2 c, float r) {
    return length(p - c) - r;
}

// k0 is 1 on the outline, and dividing by the gradient term k1 turns it into a distance. With
// radii 10 and a point 12 from the centre, k0 is 1.2 and k1 is 0.12, giving 2.
float sd_ellipse(V2 p, V2 c, V2 radii) {
    const V2 q = p - c;
    const float k0 = length(q / radii);
    const float k1 = length(q / (radii * radii));
    // At the centre k1 reaches zero, so the shorter radius stands in for the division.
    if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1) / k1;
}

float sd_box(V2 p, V2 c, V2 half, float round) {
    // The box is shrunk by round here and grown back by the final subtraction, so rounding corners
    // leaves the overall size at half.
    const V2 q{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
    const V2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.f) - round;
}

float sd_segment(V2 p, V2 a, V2 b) {
    const V2 pa = p - a, ba = b - a;
    const float h = clamp01(dot(pa, ba) / dot(ba, ba));
    return length(pa - ba * h);
}

float sd_capsule(V2 p, V2 a, V2 b, float r) {
    return sd_segment(p, a, b) - r;
}

float sd_taper(V2 p, V2 a, V2 b, float ra, float rb) {
    p = p - a;
    const V2 pb = b - a;
    const float h = dot(pb, pb);
    // In this frame q.y runs from 0 at a to 1 at b and q.x is the sideways offset; k then picks
    // the cap at a, the cap at b or the slanted side.
    V2 q = V2{dot(p, V2{pb.y, -pb.x}), dot(p, pb)} / h;
    q.x = std::fabs(q.x);
    const float d = ra - rb;
    const V2 c{std::sqrt(std::max(h - d * d, 0.f)), d};
    const float k = cross(c, q);
    const float m = dot(c, q);
    const float n = dot(q, q);
    if (k < 0) return std::sqrt(h * n) - ra;
    if (k > c.x) return std::sqrt(std::max(h * (n + 1 - 2 * q.y), 0.f)) - rb;
    return m - ra;
}

// Needs at least one vertex. Distances stay squared until the end, and either winding order works.
float sd_polygon(V2 p, std::span<const V2> v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V2 e = v[j] - v[i];
        const V2 w = p - v[i];
        const V2 b = w - e * clamp01(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossing level with p flips the sign, so an odd count means inside. The
        // half-open y test counts a shared vertex once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Equal distances dip by k / 4; once they differ by k or more this is a plain min. k must not be
// zero.
float smooth_union(float a, float b, float k) {
    const float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return mixf(b, a, h) - k * h * (1 - h);
}

float hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float value_noise(V2 p, std::uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = smoothstep(0, 1, p.x - fx), ty = smoothstep(0, 1, p.y - fy);
    const float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return mixf(mixf(a, b, tx), mixf(c, d, tx), ty);
}

float fbm(V2 p, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += value_noise(p, seed + static_cast<std::uint32_t>(i) * 101u) * amp;
        norm += amp;
        p = rotate(p, 0.7f) * 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed amplitudes, 0.875 for three octaves, keeps the result in 0..1.
    return sum / norm;
}

Canvas::Canvas(int w, int h, float scale)
    : scale_(scale),
      dw_(static_cast<int>(std::lround(static_cast<float>(w) * scale))),
      dh_(static_cast<int>(std::lround(static_cast<float>(h) * scale))),
      buf_(static_cast<std::size_t>(dw_ * dh_ * 4)) {}

Image Canvas::image() const {
    Image img(dw_, dh_);
    auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f)); };
    for (std::size_t i = 0; i < img.px.size(); ++i) {
        const float* d = &buf_[i * 4];
        Rgba& o = img.px[i];
        o.a = to8(d[3]);
        // Skipping these pixels also avoids dividing by a zero alpha.
        if (o.a == 0) continue;
        o.r = to8(d[0] / d[3]);
        o.g = to8(d[1] / d[3]);
        o.b = to8(d[2] / d[3]);
    }
    // Fully clear pixels take their neighbours' colour, so a filtering backend blending straight
    // alpha does not pull a dark fringe into the edges.
    for (int pass = 0; pass < 2; ++pass) {
        // Reading from a copy limits each pass to one pixel of spread, whatever the scan order.
        const Image src = img;
        for (int y = 0; y < dh_; ++y) {
            for (int x = 0; x < dw_; ++x) {
                Rgba& o = img.at(x, y);
                if (o.a != 0 || o.r || o.g || o.b) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= dw_ || ny >= dh_) continue;
                        const Rgba& s = src.at(nx, ny);
                        if (s.a == 0 && !s.r && !s.g && !s.b) continue;
                        r += s.r, g += s.g, b += s.b, ++n;
                    }
                }
                if (n == 0) continue;
                o = Rgba{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                         static_cast<std::uint8_t>(b / n), 0};
            }
        }
    }
    return img;
}

}  // namespace velkoran::art
