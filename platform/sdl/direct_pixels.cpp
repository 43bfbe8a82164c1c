#include "platform/sdl/direct_pixels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Each blend twice over: one pixel at a time, and (where SSE2 is) two pixels to a register in
// 16-bit lanes (b g r a b g r a), the same arithmetic lane by lane. Every product fits 16 bits
// (255 * 255); the alpha lane blends as if the source were opaque there.

// x / 255 for x up to 255 * 255, as SDL divides (rounded down).
inline std::uint32_t div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

inline std::uint32_t sdl_one(std::uint32_t s, std::uint32_t o) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return o;
    if (a == 255) return s;
    const auto mix = [a](std::uint32_t sv, std::uint32_t dv) {
        const int k = static_cast<int>(sv & 0xffu), l = static_cast<int>(dv & 0xffu);
        return static_cast<std::uint32_t>(((k - l) * static_cast<int>(a) >> 8) + l) & 0xffu;
    };
    return mix(255, o >> 24) << 24 | mix(s >> 16, o >> 16) << 16 | mix(s >> 8, o >> 8) << 8 |
           mix(s, o);
}

inline std::uint32_t rounded_one(std::uint32_t s, std::uint32_t o) {
    const std::uint32_t a = s >> 24, na = 255 - a;
    const auto mix = [&](std::uint32_t sv, std::uint32_t dv) {
        const std::uint32_t x = (sv & 0xffu) * a + (dv & 0xffu) * na + 128;
        return (x + (x >> 8)) >> 8;
    };
    return mix(255, o >> 24) << 24 | mix(s >> 16, o >> 16) << 16 | mix(s >> 8, o >> 8) << 8 |
           mix(s, o);
}

inline std::uint32_t tinted_one(std::uint32_t s, std::uint32_t o, Rgba m) {
    const std::uint32_t a = div255((s >> 24) * m.a), na = 255 - a;
    const auto mix = [&](std::uint32_t sv, std::uint32_t mv, std::uint32_t dv) {
        return div255(div255((sv & 0xffu) * mv) * a) + div255((dv & 0xffu) * na);
    };
    return (a + div255((o >> 24) * na)) << 24 | mix(s >> 16, m.r, o >> 16) << 16 |
           mix(s >> 8, m.g, o >> 8) << 8 | mix(s, m.b, o);
}

#if defined(__SSE2__)
inline __m128i div255_16(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}
inline __m128i alpha_16(__m128i px16) {  // each pixel's alpha in all four of its lanes
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff);
}
inline __m128i opaque_alpha(__m128i px16) {
    return _mm_or_si128(px16, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
}

inline __m128i sdl_two(__m128i s16, __m128i d16) {
    // d + (s - d) a / 256 modulo 2^16, as SDL's packed arithmetic, then the low byte; what lets
    // nothing through is copied as it is.
    const __m128i a = alpha_16(s16);
    const __m128i t = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(opaque_alpha(s16), d16), a), 8);
    const __m128i mixed = _mm_and_si128(_mm_add_epi16(t, d16), _mm_set1_epi16(0xff));
    const __m128i opaque = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
    return _mm_or_si128(_mm_and_si128(opaque, s16), _mm_andnot_si128(opaque, mixed));
}

inline __m128i rounded_two(__m128i s16, __m128i d16) {
    const __m128i a = alpha_16(s16);
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i x = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(opaque_alpha(s16), a), _mm_mullo_epi16(d16, na)),
        _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i tinted_two(__m128i s16, __m128i d16, __m128i m16) {
    const __m128i t = div255_16(_mm_mullo_epi16(s16, m16));  // the tint
    const __m128i a = alpha_16(t);
    // The colour times its alpha; the alpha lane keeps the alpha itself.
    const __m128i c = div255_16(_mm_mullo_epi16(opaque_alpha(t), a));
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(c, div255_16(_mm_mullo_epi16(d16, na)));
}
#endif

// Blends the clipped rows pixel by pixel with `one`, four at a time with `two` where SSE2 is,
// skipping four that show nothing.
template <class Two, class One>
void blend_rows(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y,
                [[maybe_unused]] Two two, One one) {
    const Span s = clipped(t, x, y, w, h);
    for (int v = s.y0; v < s.y1; ++v) {
        const std::uint32_t* p = argb + static_cast<std::ptrdiff_t>(v - y) * w + (s.x0 - x);
        std::uint32_t* d = t.row(v) + s.x0;
        int n = s.x1 - s.x0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; n >= 4; n -= 4, p += 4, d += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), zero)) == 0xffff)
                continue;
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            const __m128i lo = two(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
            const __m128i hi = two(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; n > 0; --n, ++p, ++d) *d = one(*p, *d);
    }
}

}  // namespace

void blend_rounded(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y) {
#if defined(__SSE2__)
    blend_rows(t, argb, w, h, x, y, rounded_two, rounded_one);
#else
    blend_rows(t, argb, w, h, x, y, nullptr, rounded_one);
#endif
}

void blend_pixels(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y) {
#if defined(__SSE2__)
    blend_rows(t, argb, w, h, x, y, sdl_two, sdl_one);
#else
    blend_rows(t, argb, w, h, x, y, nullptr, sdl_one);
#endif
}

void blend_tinted(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y,
                  Rgba tint) {
    const auto one = [tint](std::uint32_t s, std::uint32_t o) { return tinted_one(s, o, tint); };
#if defined(__SSE2__)
    const __m128i m16 =
        _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    blend_rows(
        t, argb, w, h, x, y, [m16](__m128i s16, __m128i d16) { return tinted_two(s16, d16, m16); },
        one);
#else
    blend_rows(t, argb, w, h, x, y, nullptr, one);
#endif
}

}  // namespace velkoran
