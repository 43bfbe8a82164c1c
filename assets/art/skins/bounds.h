#pragma once
// Where a shape can leave any paint: the box round the points within `reach` of it. A painter
// that checks the box first skips the rest of the canvas cheaply, which matters for the many
// small shapes (cells, icons, flames) of the skins at a high scale.
#include "assets/art/draw.h"

namespace velkoran::art {

struct Bounds {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // empty by default
    bool contains(V2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Samples sd once per logical pixel of a w x h canvas; shapes are distances (at most 1 per pixel
// of change), so one pixel of slack catches every point the samples step over.
template <class Sd>
Bounds reach_of(Sd&& sd, int w, int h, float reach) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (sd(p) > reach + 1) continue;
            b.x0 = std::min(b.x0, p.x - 1.5f), b.y0 = std::min(b.y0, p.y - 1.5f);
            b.x1 = std::max(b.x1, p.x + 1.5f), b.y1 = std::max(b.y1, p.y + 1.5f);
        }
    }
    return b;
}

}  // namespace velkoran::art
