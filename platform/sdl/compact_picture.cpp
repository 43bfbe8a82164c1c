#include "platform/sdl/compact_picture.h"

#include <algorithm>
#include <cstring>

namespace velkoran {

namespace {

// Each run is a tag byte: its kind in the top two bits, its length less one in the low six
// (63: the length is 64 plus the next two bytes, low byte first).
enum Kind : std::uint8_t { kLiteral = 0, kRepeat = 1, kClear = 2, kSame = 3 };
constexpr std::size_t kShortMax = 63, kLongMax = 64 + 0xffff;

std::uint32_t word(const Rgba& p) {
    std::uint32_t v;
    std::memcpy(&v, &p, 4);
    return v;
}

void put_run(std::vector<std::uint8_t>& code, Kind kind, std::size_t n) {
    if (n <= kShortMax) {
        code.push_back(static_cast<std::uint8_t>(kind << 6 | (n - 1)));
        return;
    }
    const std::size_t extra = n - 64;
    code.push_back(static_cast<std::uint8_t>(kind << 6 | 63));
    code.push_back(static_cast<std::uint8_t>(extra & 0xff));
    code.push_back(static_cast<std::uint8_t>(extra >> 8));
}

void put_pixels(std::vector<std::uint8_t>& code, const Rgba* px, std::size_t n) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(px);
    code.insert(code.end(), bytes, bytes + n * 4);
}

}  // namespace

CompactPicture compact(const Image& img, const Image* like) {
    CompactPicture c;
    compact_into(img, like, c, c.code);
    c.code.shrink_to_fit();
    return c;
}

void compact_into(const Image& img, const Image* like, CompactPicture& c,
                  std::vector<std::uint8_t>& code) {
    c.w = img.w, c.h = img.h;
    c.opaque = !img.px.empty() &&
               std::all_of(img.px.begin(), img.px.end(), [](Rgba p) { return p.a == 255; });
    if (like && (like->w != img.w || like->h != img.h)) like = nullptr;
    c.like = like != nullptr;
    const std::size_t n = img.px.size();
    const Rgba* px = img.px.data();
    const Rgba* ref = like ? like->px.data() : nullptr;
    const auto same = [&](std::size_t i) { return ref && word(px[i]) == word(ref[i]); };
    std::size_t i = 0, literal = 0;  // a literal run waits until something cheaper starts
    const auto flush = [&] {
        for (std::size_t from = i - literal; literal > 0;) {
            const std::size_t k = std::min(literal, kLongMax);
            put_run(code, kLiteral, k);
            put_pixels(code, px + from, k);
            from += k, literal -= k;
        }
    };
    while (i < n) {
        std::size_t j = i;
        while (j < n && j - i < kLongMax && same(j)) ++j;
        if (j - i >= 2) {
            flush();
            put_run(code, kSame, j - i);
            i = j;
            continue;
        }
        j = i + 1;
        while (j < n && j - i < kLongMax && word(px[j]) == word(px[i])) ++j;
        if (j - i >= 2) {
            flush();
            const bool clear = word(px[i]) == 0;
            put_run(code, clear ? kClear : kRepeat, j - i);
            if (!clear) put_pixels(code, px + i, 1);
            i = j;
            continue;
        }
        ++literal, ++i;
    }
    flush();
}

void expand(const std::uint8_t* code, std::size_t size, bool made_like, const Image* like,
            Rgba* out) {
    const std::uint8_t* p = code;
    const std::uint8_t* end = p + size;
    const Rgba* ref = made_like && like ? like->px.data() : nullptr;
    std::size_t at = 0;
    while (p < end) {
        const auto kind = static_cast<Kind>(*p >> 6);
        std::size_t n = (*p & 63u) + 1;
        ++p;
        if (n == 64) {
            n = 64 + (std::size_t{p[0]} | std::size_t{p[1]} << 8);
            p += 2;
        }
        switch (kind) {
            case kLiteral:
                std::memcpy(out + at, p, n * 4);
                p += n * 4;
                break;
            case kRepeat: {
                Rgba v;
                std::memcpy(&v, p, 4);
                p += 4;
                std::fill_n(out + at, n, v);
                break;
            }
            case kClear:
                std::fill_n(out + at, n, Rgba{});
                break;
            case kSame:
                if (ref) std::copy_n(ref + at, n, out + at);
                break;
        }
        at += n;
    }
}

Image expand(const CompactPicture& c, const Image* like) {
    Image img(c.w, c.h);
    expand(c.code.data(), c.code.size(), c.like, like, img.px.data());
    return img;
}

}  // namespace velkoran
