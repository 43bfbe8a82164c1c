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

// Samples sd every other logical pixel of a w x h canvas. Shapes are distances (changing by at
// most 1 per pixel) and every point lies within 1.5 of a sample, so the slack of 2 catches
// every point the samples step over.
template <class Sd>
Bounds reach_of(Sd&& sd, int w, int h, float reach) {
    constexpr float kStep = 2, kSlack = 2;
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (float y = 0.5f; y < static_cast<float>(h) + kStep; y += kStep) {
        for (float x = 0.5f; x < static_cast<float>(w) + kStep; x += kStep) {
            const V2 p{x, y};
            if (sd(p) > reach + kSlack) continue;
            b.x0 = std::min(b.x0, p.x - kSlack), b.y0 = std::min(b.y0, p.y - kSlack);
            b.x1 = std::max(b.x1, p.x + kSlack), b.y1 = std::max(b.y1, p.y + kSlack);
        }
    }
    return b;
}

}  // namespace velkoran::art
