#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "assets/art/art.h"
#include "assets/art/art_draw.h"
#include "assets/art/draw.h"
#include "assets/art/icon.h"

namespace velkoran {
namespace {

using namespace art;

// The flat colours of the backdrop.
constexpr std::uint32_t kSpace = 0x0b1033, kSky = 0x1d2a6e, kRim = 0x7d6cff, kStar = 0xe4eaff;
constexpr std::uint32_t kFlameOut = 0xff6a1f, kFlameMid = 0xffb13b, kFlameCore = 0xfff3c4;

// The backdrop in logical units 0..16: space, the disc of sky the ship climbs out of, stars
// and the engine's flame, each one flat colour with anti-aliased edges.
Image backdrop(int size, IconShape shape) {
    const int scale = std::max(1, size / 16);
    Canvas c(16, 16, scale);
    const float px = c.px();
    const V2 centre{8, 8};
    const bool tile = shape == IconShape::Tile;
    c.paint([&](V2 p) {
        const float d = tile ? sd_box(p, centre, {7.6f, 7.6f}, 3.0f) : -1.f;
        const float inside = tile ? cover(d, px) : 1.f;
        if (inside <= 0) return Color{};
        Color col = hex(kSpace);
        col = mix(col, hex(kSky), cover(sd_circle(p, {8, 8.4f}, 6.3f), px));
        for (int i = 0; i < 11; ++i) {  // stars, the same on every size, none behind the ship
            const V2 s{1.5f + hash01(i, 1, 77) * 13.f, 1.5f + hash01(i, 2, 77) * 13.f};
            if (std::fabs(s.x - 8) < 3.4f && s.y > 2.5f) continue;
            const float r = std::max(0.16f + hash01(i, 3, 77) * 0.16f, px * 0.8f);
            col = mix(col, hex(kStar), cover(sd_circle(p, s, r), px));
        }
        const V2 f{8, 11.9f};  // the flame under the engine, three nested tongues
        col = mix(col, hex(kFlameOut), cover(sd_ellipse(p, f, {1.05f, 2.0f}), px));
        col = mix(col, hex(kFlameMid), cover(sd_ellipse(p, f - V2{0, 0.4f}, {0.7f, 1.4f}), px));
        col = mix(col, hex(kFlameCore), cover(sd_ellipse(p, f - V2{0, 0.8f}, {0.36f, 0.8f}), px));
        if (tile) {  // a lit rim, so the tile stands on light and dark desktops alike
            col = mix(col, hex(kRim), cover(std::fabs(d + 0.25f) - 0.2f, px));
        }
        return fade(col, inside);
    });
    return c.image();
}

Rgba over_px(Rgba top, Rgba bottom) {
    const float ta = top.a / 255.f, ba = bottom.a / 255.f;
    const float a = ta + ba * (1 - ta);
    if (a <= 0) return {};
    const auto ch = [&](std::uint8_t t, std::uint8_t b) {
        const float v = (t * ta + b * ba * (1 - ta)) / a;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
    };
    return {ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b),
            static_cast<std::uint8_t>(std::lround(a * 255))};
}

// The ship, drawn large at a whole scale and brought down by averaging, so its edges stay as
// clean as in the game.
void put_ship(Image& out) {
    const int size = out.w;
    const ArtInfo info = art_info(Art::Ship1001);
    const float ship_h = static_cast<float>(size) * 0.62f;
    const int scale = std::max(1, static_cast<int>(std::ceil(ship_h * 2 / info.h)));
    Canvas sc(info.w, info.h, scale);
    art::draw_ship1001(sc, 0);
    const Image ship = sc.image();
    const float k = ship_h / static_cast<float>(ship.h);  // target pixels per ship pixel
    const int tw = static_cast<int>(std::lround(ship.w * k)), th = static_cast<int>(ship_h);
    const int ox = (size - tw) / 2, oy = static_cast<int>(size * 0.14f);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const int x0 = static_cast<int>(x / k),
                      x1 = std::max(x0 + 1, static_cast<int>((x + 1) / k));
            const int y0 = static_cast<int>(y / k),
                      y1 = std::max(y0 + 1, static_cast<int>((y + 1) / k));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < std::min(y1, ship.h); ++sy)
                for (int sx = x0; sx < std::min(x1, ship.w); ++sx) {
                    const Rgba s = ship.at(sx, sy);
                    const float sa = s.a / 255.f;
                    r += s.r * sa;
                    g += s.g * sa;
                    b += s.b * sa;
                    a += sa;
                    ++n;
                }
            if (n == 0 || a <= 0) continue;
            const Rgba p{static_cast<std::uint8_t>(std::lround(r / a)),
                         static_cast<std::uint8_t>(std::lround(g / a)),
                         static_cast<std::uint8_t>(std::lround(b / a)),
                         static_cast<std::uint8_t>(std::lround(a / n * 255))};
            const int dx = ox + x, dy = oy + y;
            if (dx >= 0 && dx < size && dy >= 0 && dy < size)
                out.at(dx, dy) = over_px(p, out.at(dx, dy));
        }
}

std::uint32_t key(Rgba p) {
    return static_cast<std::uint32_t>(p.r) << 24 | static_cast<std::uint32_t>(p.g) << 16 |
           static_cast<std::uint32_t>(p.b) << 8 | p.a;
}

// Brings the picture down to `count` colours (median cut over its colours, weighted by how
// many pixels have each; no dithering, which would only cost bytes). The flat areas keep
// their exact colours: they are the most common and become palette entries of their own.
void flatten(Image& img, int count) {
    std::unordered_map<std::uint32_t, int> hist;
    for (const Rgba& p : img.px) ++hist[key(p)];
    if (static_cast<int>(hist.size()) <= count) return;
    struct Entry {
        std::array<int, 4> c;
        int n;
    };
    std::vector<Entry> all;
    all.reserve(hist.size());
    for (const auto& [k, n] : hist)
        all.push_back({{static_cast<int>(k >> 24), static_cast<int>(k >> 16 & 255),
                        static_cast<int>(k >> 8 & 255), static_cast<int>(k & 255)},
                       n});
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.n != b.n ? a.n > b.n : a.c < b.c;  // a fixed order: the same pixels every run
    });
    std::vector<std::array<int, 4>> palette;
    // Colours covering over a quarter of a percent of the picture each are kept as they are.
    const int common = static_cast<int>(img.px.size() / 400);
    std::size_t first_rare = 0;
    while (first_rare < all.size() && all[first_rare].n > common &&
           static_cast<int>(palette.size()) < count / 2)
        palette.push_back(all[first_rare++].c);
    // The rest: boxes split along their widest channel at the weighted median.
    struct Box {
        std::size_t lo, hi;
    };
    std::vector<Box> boxes{{first_rare, all.size()}};
    const auto widest = [&](const Box& b, int* channel) {
        int best = -1;
        for (int ch = 0; ch < 4; ++ch) {
            int lo = 255, hi = 0;
            for (std::size_t i = b.lo; i < b.hi; ++i) {
                lo = std::min(lo, all[i].c[static_cast<std::size_t>(ch)]);
                hi = std::max(hi, all[i].c[static_cast<std::size_t>(ch)]);
            }
            if (hi - lo > best) {
                best = hi - lo;
                *channel = ch;
            }
        }
        return best;
    };
    while (boxes.size() + palette.size() < static_cast<std::size_t>(count)) {
        std::size_t pick = boxes.size();
        int pick_range = 0, pick_channel = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int ch = 0;
            const int r = boxes[i].hi - boxes[i].lo > 1 ? widest(boxes[i], &ch) : 0;
            if (r > pick_range) {
                pick = i;
                pick_range = r;
                pick_channel = ch;
            }
        }
        if (pick == boxes.size()) break;
        Box b = boxes[pick];
        const auto ch = static_cast<std::size_t>(pick_channel);
        std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(b.lo),
                         all.begin() + static_cast<std::ptrdiff_t>(b.hi),
                         [ch](const Entry& x, const Entry& y) { return x.c[ch] < y.c[ch]; });
        long total = 0, run = 0;
        for (std::size_t i = b.lo; i < b.hi; ++i) total += all[i].n;
        std::size_t mid = b.lo + 1;
        for (std::size_t i = b.lo; i + 1 < b.hi; ++i) {
            run += all[i].n;
            mid = i + 1;
            if (run * 2 >= total) break;
        }
        boxes[pick] = {b.lo, mid};
        boxes.push_back({mid, b.hi});
    }
    for (const Box& b : boxes) {
        if (b.lo >= b.hi) continue;
        std::array<double, 4> sum{};
        double n = 0;
        for (std::size_t i = b.lo; i < b.hi; ++i) {
            for (std::size_t ch = 0; ch < 4; ++ch) sum[ch] += all[i].c[ch] * double(all[i].n);
            n += all[i].n;
        }
        palette.push_back(
            {static_cast<int>(std::lround(sum[0] / n)), static_cast<int>(std::lround(sum[1] / n)),
             static_cast<int>(std::lround(sum[2] / n)), static_cast<int>(std::lround(sum[3] / n))});
    }
    std::unordered_map<std::uint32_t, Rgba> nearest;
    for (const Entry& e : all) {
        long best = -1;
        Rgba to{};
        for (const auto& q : palette) {
            long d = 0;
            for (std::size_t ch = 0; ch < 4; ++ch) {
                const long v = e.c[ch] - q[ch];
                d += v * v;
            }
            if (best < 0 || d < best) {
                best = d;
                to = {static_cast<std::uint8_t>(q[0]), static_cast<std::uint8_t>(q[1]),
                      static_cast<std::uint8_t>(q[2]), static_cast<std::uint8_t>(q[3])};
            }
        }
        nearest[key({static_cast<std::uint8_t>(e.c[0]), static_cast<std::uint8_t>(e.c[1]),
                     static_cast<std::uint8_t>(e.c[2]), static_cast<std::uint8_t>(e.c[3])})] = to;
    }
    for (Rgba& p : img.px) p = nearest[key(p)];
}

}  // namespace

Image make_icon(int size, IconShape shape) {
    size = std::clamp(size, 16, 1024);
    Image out = backdrop(size, shape);
    if (out.w != size) {  // sizes that are no multiple of 16: the nearest backdrop, resampled
        Image sized(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                sized.at(x, y) = out.at(x * out.w / size, y * out.h / size);
        out = sized;
    }
    put_ship(out);
    // Fully clear pixels are one colour, whatever a shape left in them.
    for (Rgba& p : out.px)
        if (p.a == 0) p = {};
    flatten(out, kIconColours);
    return out;
}

}  // namespace velkoran
