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

namespace {

// x / 255 for x up to 255 * 255, as SDL divides.
inline std::uint32_t div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// One pixel each way, as SDL's blits do it (see the headers).
inline std::uint32_t blend_one(std::uint32_t s, std::uint32_t o) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return o;
    if (a == 255) return s;
    const auto mix = [a](std::uint32_t sv, std::uint32_t dv) {
        const int k = static_cast<int>(sv & 0xffu), l = static_cast<int>(dv & 0xffu);
        return static_cast<std::uint32_t>(((k - l) * static_cast<int>(a) >> 8) + l) & 0xffu;
    };
    const std::uint32_t da = (o >> 24) + (((255 - (o >> 24)) * a) >> 8);
    return da << 24 | mix(s >> 16, o >> 16) << 16 | mix(s >> 8, o >> 8) << 8 | mix(s, o);
}

inline std::uint32_t tinted_one(std::uint32_t s, std::uint32_t o, Rgba m) {
    const std::uint32_t a = div255((s >> 24) * m.a);
    const std::uint32_t r = div255(div255(((s >> 16) & 0xffu) * m.r) * a);
    const std::uint32_t g = div255(div255(((s >> 8) & 0xffu) * m.g) * a);
    const std::uint32_t b = div255(div255((s & 0xffu) * m.b) * a);
    const std::uint32_t na = 255 - a;
    return (a + div255((o >> 24) * na)) << 24 | (r + div255(((o >> 16) & 0xffu) * na)) << 16 |
           (g + div255(((o >> 8) & 0xffu) * na)) << 8 | (b + div255((o & 0xffu) * na));
}

#if defined(__SSE2__)
// Four pixels at a time, two to a register in 16-bit lanes (b g r a b g r a): the same
// arithmetic, lane by lane.
inline __m128i div255_16(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i alpha_16(__m128i px16) {  // each pixel's alpha in all four of its lanes
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff);
}

inline __m128i blend_two(__m128i s16, __m128i d16) {
    // d + (s - d) a / 256, modulo 2^16 as SDL's own packed arithmetic, then the low byte; the
    // alpha lane as if the source were opaque there.
    const __m128i a = alpha_16(s16);
    const __m128i s_opaque = _mm_or_si128(s16, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i t = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s_opaque, d16), a), 8);
    return _mm_and_si128(_mm_add_epi16(t, d16), _mm_set1_epi16(0xff));
}

inline __m128i tinted_two(__m128i s16, __m128i d16, __m128i m16) {
    const __m128i t = div255_16(_mm_mullo_epi16(s16, m16));  // the tint
    const __m128i a = alpha_16(t);
    const __m128i alpha_lanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // The colour times its alpha; the alpha lane keeps the alpha itself.
    const __m128i c = _mm_or_si128(_mm_and_si128(alpha_lanes, t),
                                   _mm_andnot_si128(alpha_lanes, div255_16(_mm_mullo_epi16(t, a))));
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(c, div255_16(_mm_mullo_epi16(d16, na)));
}
#endif

}  // namespace

void blend_pixels(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y) {
    const Span s = clipped(t, x, y, w, h);
    for (int v = s.y0; v < s.y1; ++v) {
        const std::uint32_t* p = argb + static_cast<std::ptrdiff_t>(v - y) * w + (s.x0 - x);
        std::uint32_t* d = t.row(v) + s.x0;
        int n = s.x1 - s.x0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; n >= 4; n -= 4, p += 4, d += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i a = _mm_srli_epi32(sp, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;  // nothing shows
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            const __m128i lo = blend_two(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
            const __m128i hi = blend_two(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
            // What lets nothing through is copied as it is.
            const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
            const __m128i out = _mm_or_si128(_mm_and_si128(opaque, sp),
                                             _mm_andnot_si128(opaque, _mm_packus_epi16(lo, hi)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
        }
#endif
        for (; n > 0; --n, ++p, ++d) *d = blend_one(*p, *d);
    }
}

void blend_tinted(const PixelTarget& t, const std::uint32_t* argb, int w, int h, int x, int y,
                  Rgba tint) {
    const Span s = clipped(t, x, y, w, h);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i m16 =
        _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
#endif
    for (int v = s.y0; v < s.y1; ++v) {
        const std::uint32_t* p = argb + static_cast<std::ptrdiff_t>(v - y) * w + (s.x0 - x);
        std::uint32_t* d = t.row(v) + s.x0;
        int n = s.x1 - s.x0;
#if defined(__SSE2__)
        for (; n >= 4; n -= 4, p += 4, d += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), zero)) == 0xffff)
                continue;  // nothing shows
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            const __m128i lo =
                tinted_two(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), m16);
            const __m128i hi =
                tinted_two(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), m16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; n > 0; --n, ++p, ++d) *d = tinted_one(*p, *d, tint);
    }
}

}  // namespace velkoran
