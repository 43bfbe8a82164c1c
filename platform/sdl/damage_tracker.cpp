#include "platform/sdl/damage_tracker.h"

#include <algorithm>
#include <utility>

namespace velkoran {

bool cut(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    if (!meet(a, b)) {
        out = {};
        return false;
    }
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    out = {x0, y0, std::min(a.x + a.w, b.x + b.w) - x0, std::min(a.y + a.h, b.y + b.h) - y0};
    return true;
}

void join(const PixelRect& a, PixelRect& into) {
    const int x0 = std::min(a.x, into.x), y0 = std::min(a.y, into.y);
    into = {x0, y0, std::max(a.x + a.w, into.x + into.w) - x0,
            std::max(a.y + a.h, into.y + into.h) - y0};
}

bool DamageTracker::compare(std::uint64_t context, int out_w, int out_h) {
    const bool known = known_ && context == context_;
    known_ = true;
    context_ = context;
    std::swap(items_, last_);  // last_ is now this frame's, items_ the frame before's
    damage_.clear();
    if (!known) return false;

    // Pair the draws of the two lists by fingerprint (the k-th of a kind with the k-th); any
    // draw left over came or went. Of the paired ones, those kept in order (the longest run
    // of rising old places) stand; any other moved in the painting order, so what it
    // overlaps may look different: it is painted again too.
    const std::size_t m = items_.size(), n = last_.size();
    was_.resize(m), now_.resize(n);
    for (std::size_t k = 0; k < m; ++k) was_[k] = {items_[k].sig, k};
    for (std::size_t k = 0; k < n; ++k) now_[k] = {last_[k].sig, k};
    std::sort(was_.begin(), was_.end());
    std::sort(now_.begin(), now_.end());
    old_at_.assign(n, -1);  // each draw's place in the last list
    std::size_t i = 0, j = 0;
    while (i < m || j < n) {
        if (j == n || (i < m && was_[i].first < now_[j].first)) {
            damage_.push_back(items_[was_[i++].second].rect);
        } else if (i == m || now_[j].first < was_[i].first) {
            damage_.push_back(last_[now_[j++].second].rect);
        } else {
            old_at_[now_[j++].second] = static_cast<std::ptrdiff_t>(was_[i++].second);
        }
    }
    tails_.clear();  // patience sorting, by new place
    before_.assign(n, n);
    for (std::size_t k = 0; k < n; ++k) {
        if (old_at_[k] < 0) continue;
        const auto pos =
            std::lower_bound(tails_.begin(), tails_.end(), old_at_[k],
                             [&](std::size_t t, std::ptrdiff_t v) { return old_at_[t] < v; });
        if (pos != tails_.begin()) before_[k] = *(pos - 1);
        if (pos == tails_.end())
            tails_.push_back(k);
        else
            *pos = k;
    }
    stands_.assign(n, false);
    for (std::size_t k = tails_.empty() ? n : tails_.back(); k < n; k = before_[k])
        stands_[k] = true;
    for (std::size_t k = 0; k < n; ++k)
        if (old_at_[k] >= 0 && !stands_[k]) damage_.push_back(last_[k].rect);
    // Near or overlapping rectangles become one.
    std::erase_if(damage_, [](const PixelRect& r) { return r.w <= 0 || r.h <= 0; });
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < damage_.size(); ++a)
            for (std::size_t b = a + 1; b < damage_.size(); ++b) {
                const PixelRect grown{damage_[a].x - 4, damage_[a].y - 4, damage_[a].w + 8,
                                      damage_[a].h + 8};
                if (!meet(grown, damage_[b])) continue;
                join(damage_[b], damage_[a]);
                damage_[b] = damage_.back();
                damage_.pop_back();
                merged = true;
                --b;
            }
    }
    // A draw painted whole each time, however little of it a rectangle shows, is painted
    // once: the rectangles it reaches become one.
    for (std::size_t k = 0; k < n; ++k) {
        if (!last_[k].whole) continue;
        const PixelRect& reach = last_[k].rect;
        std::size_t first = damage_.size();
        for (std::size_t d = 0; d < damage_.size(); ++d) {
            if (!meet(reach, damage_[d])) continue;
            if (first == damage_.size()) {
                first = d;
                continue;
            }
            join(damage_[d], damage_[first]);
            damage_[d] = damage_.back();
            damage_.pop_back();
            --d;
        }
    }
    std::int64_t area = 0;
    for (const PixelRect& r : damage_) area += std::int64_t{r.w} * r.h;
    const bool few = damage_.size() <= kMaxRects;
    return few && area * 5 <= std::int64_t{out_w} * out_h * kMaxAreaFifths;
}

}  // namespace velkoran
