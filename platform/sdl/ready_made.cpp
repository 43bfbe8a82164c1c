#include "platform/sdl/ready_made.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/sdl/picture_making.h"

namespace velkoran {

namespace {
// Pictures this large with an opaque middle have it copied apart from the rim.
constexpr int kCoreMinPixels = 64 * 48;
}  // namespace

std::size_t ShownHash::operator()(const ShownKey& k) const {
    std::size_t h = 0;
    hash_mix(h, reinterpret_cast<std::uintptr_t>(k.tex));
    hash_mix(h, static_cast<std::uint64_t>(k.w) << 32 ^ static_cast<std::uint64_t>(k.h) << 2 ^
                    (k.flip_x ? 1u : 0u) ^ (k.flip_y ? 2u : 0u));
    hash_mix(h, std::uint64_t{k.tint.r} << 24 | std::uint64_t{k.tint.g} << 16 |
                    std::uint64_t{k.tint.b} << 8 | k.tint.a);
    return h;
}

std::size_t TurnedHash::operator()(const TurnedKey& k) const {
    std::size_t h = 0;
    hash_mix(h, reinterpret_cast<std::uintptr_t>(k.tex));
    hash_mix(h, std::uint64_t{std::bit_cast<std::uint32_t>(k.kx)} << 32 |
                    std::bit_cast<std::uint32_t>(k.ky));
    hash_mix(h, std::bit_cast<std::uint32_t>(k.angle));
    return h;
}

std::size_t SmallHash::operator()(const SmallKey& k) const {
    std::size_t h = 0;
    hash_mix(h, reinterpret_cast<std::uintptr_t>(k.tex));
    hash_mix(h, static_cast<std::uint64_t>(k.w) << 32 ^ static_cast<std::uint64_t>(k.h) << 2 ^
                    (k.flip_x ? 1u : 0u) ^ (k.flip_y ? 2u : 0u));
    return h;
}

std::size_t RunHash::operator()(const RunKey& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    hash_mix(h, std::uint64_t{std::bit_cast<std::uint32_t>(k.x)} << 32 |
                    std::bit_cast<std::uint32_t>(k.y));
    hash_mix(h, std::uint64_t{std::bit_cast<std::uint32_t>(k.wrap_width)} << 32 |
                    std::bit_cast<std::uint32_t>(k.line_sep));
    hash_mix(h, std::bit_cast<std::uint32_t>(k.fit_width));
    hash_mix(h, static_cast<std::uint64_t>(k.role) << 16 ^
                    static_cast<std::uint64_t>(k.halign) << 8 ^
                    static_cast<std::uint64_t>(k.valign));
    return h;
}

const ReadyMade::TurnsByDegree* ReadyMade::degree_set(const TurnedKey& key) const {
    for (const TurnsByDegree& t : by_degree)
        if (t.tex == key.tex && t.kx == key.kx && t.ky == key.ky) return &t;
    return nullptr;
}

void ReadyMade::sweep(std::int64_t frame, std::int64_t idle) {
    shown.sweep(frame, idle);
    turned.sweep(frame, idle);
    by_degree.clear();
    runs.sweep(frame, idle);
    std::erase_if(small, [&](const auto& e) { return e.second.used < frame - idle; });
}

void ReadyMade::clear() {
    shown.clear();
    turned.clear();
    by_degree.clear();
    runs.clear();
    small.clear();
}

SDL_Texture* ReadyMade::texture_of(MadeTexture& m) {
    if (m.tex || m.later_format == 0 || m.argb.empty()) return m.tex;
    const Uint32 format = m.later_format;
    m.later_format = 0;  // tried once
    SDL_Texture* tex = SDL_CreateTexture(
        renderer_, format,
        m.later_streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, m.w, m.h);
    if (!tex) return nullptr;
    std::vector<Uint32> converted(m.argb.size());
    if (SDL_ConvertPixels(m.w, m.h, SDL_PIXELFORMAT_ARGB8888, m.argb.data(), m.w * 4, format,
                          converted.data(), m.w * 4) != 0 ||
        SDL_UpdateTexture(tex, nullptr, converted.data(), m.w * 4) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // A turned picture is made as upload_made() makes it; a picture as shown is copied 1:1.
    if (m.later_streaming) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    m.tex = tex;
    return tex;
}

void ReadyMade::trim_turned(std::int64_t frame, std::size_t budget) {
    std::size_t total = 0;
    std::vector<std::pair<std::int64_t, std::size_t>> idle;  // last use, bytes
    turned.for_each([&](const TurnedKey&, const MadeTexture& t) {
        total += t.bytes();
        if (t.used < frame) idle.push_back({t.used, t.bytes()});
    });
    if (total <= budget) return;
    // The longest unused go first, down to three quarters of the budget.
    std::sort(idle.begin(), idle.end());
    std::int64_t cutoff = -1;
    for (std::size_t k = 0; k < idle.size() && total > budget / 4 * 3; ++k) {
        total -= idle[k].second;
        cutoff = idle[k].first;
    }
    std::vector<const SDL_Texture*> gone;
    turned.erase_if([&](const TurnedKey&, const MadeTexture& t) {
        if (t.used > cutoff) return false;
        if (t.tex) gone.push_back(t.tex);
        return true;
    });
    by_degree.clear();
    // What was made from those textures (a turned star shown tinted) goes with them.
    if (gone.empty()) return;
    std::sort(gone.begin(), gone.end());
    const auto from_gone = [&](const SDL_Texture* tex) {
        return std::binary_search(gone.begin(), gone.end(), tex);
    };
    shown.erase_if([&](const ShownKey& key, const MadeTexture&) { return from_gone(key.tex); });
    shown.forget_seen_if([&](const ShownKey& key) { return from_gone(key.tex); });
    std::erase_if(small, [&](const auto& e) { return from_gone(e.first.tex); });
}

std::size_t ReadyMade::bytes() const {
    std::size_t n = shown.bytes() + turned.bytes() + runs.bytes();
    for (const auto& [key, p] : small) n += p.argb.capacity() * 4;
    return n;
}

const SmallPicture& ReadyMade::small_picture(SDL_Texture* tex, const SmallKey& key,
                                             std::int64_t frame) {
    auto [it, fresh] = small.try_emplace(key);
    SmallPicture& p = it->second;
    p.used = frame;
    if (fresh) {
        const Image img = scaled(tex, key.w, key.h, key.flip_x, key.flip_y);
        p.argb.reserve(img.px.size());
        for (const Rgba& q : img.px)
            p.argb.push_back(std::uint32_t{q.a} << 24 | std::uint32_t{q.r} << 16 |
                             std::uint32_t{q.g} << 8 | q.b);
    }
    return p;
}

SDL_Texture* ReadyMade::upload_made(const Image& img) {
    if (img.w <= 0 || img.h <= 0) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STREAMING, img.w, img.h);
    if (!tex) return nullptr;
    if (SDL_UpdateTexture(tex, nullptr, img.px.data(), img.w * 4) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

Image ReadyMade::pixels_of(SDL_Texture* tex) const {
    int w = 0, h = 0;
    void* px = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0 ||
        SDL_LockTexture(tex, nullptr, &px, &pitch) != 0)
        return {};
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&img.px[static_cast<std::size_t>(y * w)],
                    static_cast<const Uint8*>(px) + y * pitch, static_cast<std::size_t>(w) * 4);
    SDL_UnlockTexture(tex);
    return img;
}

// SDL's own linear stretch and tint, done once: the pixels it would make each frame. Opaque,
// it is kept in the output's own format (copied there as it is); else in the format SDL blends
// from fastest.
Image ReadyMade::scaled(SDL_Texture* tex, int w, int h, bool flip_x, bool flip_y) const {
    Image img = pixels_of(tex);
    if (img.w <= 0 || w <= 0 || h <= 0) return {};
    if (w != img.w || h != img.h) {
        const Image src = std::move(img);
        img = Image(w, h);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Rgba*>(src.px.data()), src.w, src.h, 32, src.w * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(img.px.data(), w, h, 32, w * 4,
                                                             SDL_PIXELFORMAT_RGBA32);
        const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        if (!ok) return {};
    }
    if (flip_x)
        for (int y = 0; y < h; ++y) {
            Rgba* row = &img.px[static_cast<std::size_t>(y * w)];
            std::reverse(row, row + w);
        }
    if (flip_y)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(img.px.begin() + y * w, img.px.begin() + (y + 1) * w,
                             img.px.begin() + (h - 1 - y) * w);
    return img;
}

MadeTexture ReadyMade::make_shown(SDL_Texture* tex, const ShownKey& key, bool opaque) {
    MadeTexture m;
    const int w = key.w, h = key.h;
    Image img = scaled(tex, w, h, key.flip_x, key.flip_y);
    if (img.w <= 0) return m;
    const Rgba t = key.tint;
    if (t != Rgba{255, 255, 255, 255})
        for (Rgba& p : img.px)  // as SDL modulates: c * m / 255
            p = {static_cast<std::uint8_t>(p.r * t.r / 255),
                 static_cast<std::uint8_t>(p.g * t.g / 255),
                 static_cast<std::uint8_t>(p.b * t.b / 255),
                 static_cast<std::uint8_t>(p.a * t.a / 255)};
    // A stretch of opaque pixels stays opaque; copied at full alpha, it needs no alpha at all.
    m.opaque = opaque && t.a == 255;
    const auto texture = [&](bool copied, const PixelRect& part) -> SDL_Texture* {
        const Uint32 format = copied ? out_format_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
        std::vector<Uint32> converted(static_cast<std::size_t>(part.w) *
                                      static_cast<std::size_t>(part.h));
        // Copied ones stay open to be written into the output directly.
        SDL_Texture* made = SDL_CreateTexture(
            renderer_, format, copied ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
            part.w, part.h);
        if (!made) return nullptr;
        const Rgba* from = &img.px[static_cast<std::size_t>(part.y * w + part.x)];
        if (SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_RGBA32, from, w * 4, format,
                              converted.data(), part.w * 4) != 0 ||
            SDL_UpdateTexture(made, nullptr, converted.data(), part.w * 4) != 0) {
            SDL_DestroyTexture(made);
            return nullptr;
        }
        SDL_SetTextureBlendMode(made, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return made;
    };
    // Opaque, it is copied from its texture; see-through, it is blended into the output from
    // its pixels where the drawer may write there, and its texture made only if SDL draws it.
    if (m.opaque) {
        m.tex = texture(true, {0, 0, w, h});
        if (!m.tex) return m;
    } else {
        m.later_format = SDL_PIXELFORMAT_ARGB8888;
        m.argb.reserve(img.px.size());
        for (const Rgba& q : img.px)
            m.argb.push_back(std::uint32_t{q.a} << 24 | std::uint32_t{q.r} << 16 |
                             std::uint32_t{q.g} << 8 | q.b);
    }
    // A panel's or button's opaque middle is copied, only its rim blended.
    if (!m.opaque && w * h >= kCoreMinPixels) {
        const PixelRect c = opaque_core(img);
        if (c.w * c.h * 2 >= w * h) {
            m.core = texture(true, c);
            m.core_rect = {c.x, c.y, c.w, c.h};
        }
    }
    m.w = w, m.h = h;
    return m;
}

MadeTexture ReadyMade::make_turned(SDL_Texture* tex, const ArtInfo& info, float kx, float ky,
                                   float angle) {
    MadeTexture m;
    const Image src = pixels_of(tex);
    if (src.w <= 0 || info.w <= 0 || info.h <= 0) return m;
    const float per_x = static_cast<float>(src.w) / static_cast<float>(info.w);
    const float per_y = static_cast<float>(src.h) / static_cast<float>(info.h);
    PlacedPicture p =
        turn_picture(src, info.origin_x * per_x, info.origin_y * per_y, kx, ky, angle);
    // Its texture is made only if SDL draws it (tinted, or where the drawer may not write).
    m.later_format = SDL_PIXELFORMAT_RGBA32;
    m.later_streaming = true;
    m.x = p.x, m.y = p.y, m.w = p.img.w, m.h = p.img.h;
    m.argb.reserve(p.img.px.size());
    for (const Rgba& q : p.img.px)
        m.argb.push_back(std::uint32_t{q.a} << 24 | std::uint32_t{q.r} << 16 |
                         std::uint32_t{q.g} << 8 | q.b);
    return m;
}

MadeTexture ReadyMade::make_run(const TextCmd& c) {
    MadeTexture m;
    const PlacedPicture p =
        compose_glyphs(fonts_.atlas(), fonts_.layout(c.text, c.x, c.y, c.style), fonts_.scale());
    m.x = p.x, m.y = p.y, m.w = p.img.w, m.h = p.img.h;
    if (m.w > 0) m.tex = upload_made(p.img);
    return m;
}

}  // namespace velkoran
