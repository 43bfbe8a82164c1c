#pragma once
// The toolkit the art is drawn with. Shapes are signed distances in logical pixels (negative
// inside), evaluated once per device pixel, so an edge is anti-aliased over exactly one device
// pixel at any scale. Colours are straight-alpha floats in 0..1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "assets/image.h"

namespace velkoran::art {

inline constexpr float kPi = 3.14159265358979f;

struct V2 {
    float x = 0, y = 0;
};
constexpr V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr V2 operator-(V2 a) {
    return {-a.x, -a.y};
}
constexpr V2 operator*(V2 a, float k) {
    return {a.x * k, a.y * k};
}
constexpr V2 operator*(V2 a, V2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr V2 operator/(V2 a, float k) {
    return {a.x / k, a.y / k};
}
constexpr V2 operator/(V2 a, V2 b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float length(V2 a) {
    return std::sqrt(dot(a, a));
}
inline V2 normalize(V2 a) {
    const float l = length(a);
    return l > 1e-6f ? a / l : V2{0, 0};
}
inline V2 rotate(V2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
// Mirror about the vertical line x = cx, so symmetric craft are drawn from one half.
constexpr V2 mirror_x(V2 p, float cx) {
    return {cx + (p.x > cx ? p.x - cx : cx - p.x), p.y};
}

constexpr float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float mixf(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// A bump that is 1 at 0 and fades smoothly to 0 at `radius`.
constexpr float falloff(float d, float radius) {
    const float t = 1 - clamp01(d / radius);
    return t * t * t;
}

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};
constexpr Color hex(std::uint32_t rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.f, static_cast<float>(rgb & 0xff) / 255.f,
            a};
}
constexpr Color mix(Color a, Color b, float t) {
    return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t), mixf(a.a, b.a, t)};
}
// Same colour, opacity multiplied by k.
constexpr Color fade(Color c, float k) {
    return {c.r, c.g, c.b, c.a * k};
}
// Same opacity, colour brightened (k > 1) or darkened (k < 1).
constexpr Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Straight-alpha "top over bottom", for building a material inside one shape.
constexpr Color over(Color top, Color bottom) {
    const float a = top.a + bottom.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    const float kb = bottom.a * (1 - top.a);
    return {(top.r * top.a + bottom.r * kb) / a, (top.g * top.a + bottom.g * kb) / a,
            (top.b * top.a + bottom.b * kb) / a, a};
}

// How much of a device pixel of size px (logical units) lies inside a shape at distance d.
constexpr float cover(float d, float px) {
    return clamp01(0.5f - d / px);
}

float sd_circle(V2 p, V2 c, float r);
float sd_ellipse(V2 p, V2 c, V2 radii);  // close to exact near the outline, which is what matters
float sd_box(V2 p, V2 c, V2 half, float round = 0);
float sd_segment(V2 p, V2 a, V2 b);
float sd_capsule(V2 p, V2 a, V2 b, float r);
float sd_taper(V2 p, V2 a, V2 b, float ra, float rb);  // capsule with radius ra at a, rb at b
float sd_polygon(V2 p, std::span<const V2> v);
float smooth_union(float a, float b, float k);

// Deterministic noise, keyed by a seed, in logical coordinates so every scale shows the same grain.
float hash01(int x, int y, std::uint32_t seed);
float value_noise(V2 p, std::uint32_t seed);
float fbm(V2 p, int octaves, std::uint32_t seed);

class Canvas {
  public:
    // `scale` device pixels per logical pixel; a fractional one (art drawn larger than its
    // logical size, as the guide's pictures are) rounds the picture to whole device pixels.
    Canvas(int w, int h, float scale);

    // Size of one device pixel in logical units: the width of an anti-aliased edge.
    float px() const { return 1.f / scale_; }

    // Lays f(p) -> straight-alpha Color over what is there, p being each device pixel's centre in
    // logical coordinates.
    template <class F>
    void paint(F&& f) {
        each([&](V2 p, float* d) {
            const Color c = f(p);
            const float a = clamp01(c.a);
            if (a <= 0) return;
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        });
    }

    // Adds light: brightens what is there and, on empty pixels, leaves a glow of that colour.
    template <class F>
    void glow(F&& f) {
        each([&](V2 p, float* d) {
            const Color c = f(p);
            const float a = clamp01(c.a);
            if (a <= 0) return;
            d[0] += c.r * a;
            d[1] += c.g * a;
            d[2] += c.b * a;
            d[3] = a + d[3] * (1 - a);
        });
    }

    Image image() const;

  private:
    template <class F>
    void each(F&& f) {
        const float k = px();
        for (int y = 0; y < dh_; ++y) {
            for (int x = 0; x < dw_; ++x) {
                const V2 p{(static_cast<float>(x) + 0.5f) * k, (static_cast<float>(y) + 0.5f) * k};
                f(p, &buf_[static_cast<std::size_t>((y * dw_ + x) * 4)]);
            }
        }
    }

    float scale_;
    int dw_, dh_;
    std::vector<float> buf_;  // premultiplied rgba
};

}  // namespace velkoran::art
