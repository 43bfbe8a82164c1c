#pragma once
// Textures the drawer makes from its own (a picture scaled to the size it is shown at, a turned
// sprite, a text's glyphs in one piece), kept while frames keep asking for them. A picture
// asked for only once is not worth making: `seen_before` tells whether the same one was asked
// for in the last half second, so only what stays on screen (or comes round again, as the
// frames of an engine's flame do) gets made, and a fade's every step is not. What no frame has
// asked for in a while goes.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velkoran {

struct MadeTexture {
    SDL_Texture* tex = nullptr;  // nullptr: could not be made (not tried again)
    int x = 0, y = 0;            // where its top left lies from the point it is drawn at
    int w = 0, h = 0;
    bool opaque = false;
    // The opaque middle of a picture with a see-through rim, on its own to be copied rather
    // than blended (the rest is blended from `tex`); nullptr when there is none.
    SDL_Texture* core = nullptr;
    SDL_Rect core_rect{0, 0, 0, 0};
    // The pixels themselves (ARGB, w * h), for a picture the drawer blends into the output on
    // its own (a turned star, a see-through picture as shown).
    std::vector<std::uint32_t> argb;
    // Where the drawer blends `argb` itself, `tex` is made only once SDL is to draw it (see
    // ReadyMade::texture_of): its pixel format then, and whether it is to be read back.
    std::uint32_t later_format = 0;  // 0: `tex` was made with the rest
    bool later_streaming = false;
    std::int64_t used = 0;  // the last frame that drew it

    // Whether there is anything to draw (a texture, or pixels to make one from).
    bool made() const { return tex || !argb.empty(); }
    std::size_t bytes() const {
        const std::size_t px = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        const std::size_t core_px =
            static_cast<std::size_t>(core_rect.w) * static_cast<std::size_t>(core_rect.h);
        return argb.capacity() * 4 + (tex ? px * 4 : 0) + (core ? core_px * 4 : 0);
    }

    void destroy() {
        if (tex) SDL_DestroyTexture(tex);
        if (core) SDL_DestroyTexture(core);
        tex = core = nullptr;
    }
};

template <class Key, class Hash>
class MadeTextures {
  public:
    MadeTextures() = default;
    MadeTextures(const MadeTextures&) = delete;
    MadeTextures& operator=(const MadeTextures&) = delete;
    ~MadeTextures() { clear(); }

    // The texture made for `key`, marked as used in `frame`; nullptr when there is none yet.
    MadeTexture* find(const Key& key, std::int64_t frame) {
        const auto it = made_.find(key);
        if (it == made_.end()) return nullptr;
        it->second.used = frame;
        return &it->second;
    }
    // The texture made for `key`, if any, without marking it used.
    const MadeTexture* peek(const Key& key) const {
        const auto it = made_.find(key);
        return it == made_.end() ? nullptr : &it->second;
    }
    // Notes that `frame` asked for `key`; true when one of the kSeenWithin frames before it (or
    // this one already) did too.
    static constexpr std::int64_t kSeenWithin = 30;
    bool seen_before(const Key& key, std::int64_t frame) {
        auto [it, fresh] = seen_.try_emplace(key, frame);
        const bool again = !fresh && it->second >= frame - kSeenWithin;
        it->second = frame;
        return again;
    }
    MadeTexture& add(const Key& key, MadeTexture t) {
        seen_.erase(key);
        return made_.insert_or_assign(key, t).first->second;
    }
    // Destroys what no frame has used for `idle` frames.
    void sweep(std::int64_t frame, std::int64_t idle) {
        for (auto it = made_.begin(); it != made_.end();) {
            if (it->second.used < frame - idle) {
                it->second.destroy();
                it = made_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = seen_.begin(); it != seen_.end();)
            it = it->second < frame - kSeenWithin ? seen_.erase(it) : std::next(it);
    }
    void clear() {
        for (auto& [key, t] : made_) t.destroy();
        made_.clear();
        seen_.clear();
    }
    std::size_t size() const { return made_.size(); }
    std::size_t bytes() const {
        std::size_t n = 0;
        for (const auto& [key, t] : made_) n += t.bytes();
        return n;
    }
    // Destroys every texture for which `gone(key, texture)` says so.
    template <class Gone>
    void erase_if(Gone gone) {
        for (auto it = made_.begin(); it != made_.end();) {
            if (gone(it->first, it->second)) {
                it->second.destroy();
                seen_.erase(it->first);
                it = made_.erase(it);
            } else {
                ++it;
            }
        }
    }
    template <class Visit>
    void for_each(Visit visit) const {
        for (const auto& [key, t] : made_) visit(key, t);
    }
    // Forgets that any frame asked for what `gone` names and has not been made.
    template <class Gone>
    void forget_seen_if(Gone gone) {
        std::erase_if(seen_, [&](const auto& e) { return gone(e.first); });
    }

  private:
    std::unordered_map<Key, MadeTexture, Hash> made_;
    std::unordered_map<Key, std::int64_t, Hash> seen_;
};

// Mixes one more value into a hash (splitmix64's finaliser spreads every bit of it).
inline void hash_mix(std::size_t& h, std::uint64_t v) {
    v += 0x9e3779b97f4a7c15ull + h;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    h = static_cast<std::size_t>(v ^ (v >> 31));
}

}  // namespace velkoran
