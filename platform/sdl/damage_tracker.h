#pragma once
// What changed between two frames' pictures, from their lists of draws alone: each draw is
// its reach (a rectangle of output pixels) and a fingerprint of everything it draws. Draws are
// paired across the two lists by fingerprint; one that came, went or moved in the painting
// order damages its reach, and the damaged rectangles near each other become one. The drawer
// then clears and paints again only those, from every draw that reaches them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/picture_making.h"

namespace velkoran {

struct DamageItem {
    PixelRect rect;  // the draw's reach; empty when it draws nothing
    std::uint64_t sig = 0;
    // Painted whole however little of it a damaged rectangle shows (a large picture turned
    // by the renderer each time): the rectangles it reaches become one.
    bool whole = false;
};

// Rectangles meet, join and are cut here as SDL's own functions do. Empty ones meet nothing.
[[gnu::always_inline]] inline bool meet(const PixelRect& a, const PixelRect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}
// The part of `a` within `b` into `out`; false (and `out` empty) when they do not meet.
bool cut(const PixelRect& a, const PixelRect& b, PixelRect& out);
// Grows `into` to hold `a` as well (both non-empty).
void join(const PixelRect& a, PixelRect& into);

class DamageTracker {
  public:
    // Past this many damaged rectangles, or this share of the output, all of it is painted.
    static constexpr std::size_t kMaxRects = 64;
    static constexpr int kMaxAreaFifths = 2;

    // The list to fill with this frame's draws, in painting order, before `compare`.
    std::vector<DamageItem>& items() { return items_; }
    // Compares this frame's draws with the last frame's. `context` stands for what else shapes
    // the whole picture (its clear colour, its shake, its size): when it differs, or the last
    // picture is not known, false. False too when too much changed: then all of it is to be
    // painted. Else true, with `damage()` the rectangles to paint again (none when nothing
    // changed).
    bool compare(std::uint64_t context, int out_w, int out_h);
    const std::vector<PixelRect>& damage() const { return damage_; }
    // This frame's draws, once compared.
    const std::vector<DamageItem>& drawn() const { return last_; }
    // The picture on the output is no longer the last frame's: the next compare says false.
    void forget() { known_ = false; }

  private:
    std::vector<DamageItem> items_, last_;
    std::vector<PixelRect> damage_;
    bool known_ = false;
    std::uint64_t context_ = 0;
    // Room for pairing the two lists, kept from frame to frame.
    std::vector<std::pair<std::uint64_t, std::size_t>> was_, now_;
    std::vector<std::ptrdiff_t> old_at_;
    std::vector<std::size_t> tails_, before_;
    std::vector<bool> stands_;
};

}  // namespace velkoran
