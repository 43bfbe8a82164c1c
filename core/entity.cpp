#include "core/entity.h"

#include <cmath>

namespace velkoran {

void Entity::draw(World&, DrawList& out) {
    draw_self(out);
}

void Entity::draw_self(DrawList& out) const {
    if (sprite.art == Art::None) return;
    const int frames = art_info(sprite.art).frames;
    // The motion keeps an animated frame within [0, frames): then it is the whole part itself.
    int f = sprite.frame >= 0 ? static_cast<int>(sprite.frame)
                              : static_cast<int>(std::floor(sprite.frame));
    if (f < 0 || f >= frames) {
        f %= frames;
        if (f < 0) f += frames;
    }
    out.add(SpriteCmd{sprite.art, f, static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>(sprite.xscale), static_cast<float>(sprite.yscale),
                      static_cast<float>(sprite.angle), sprite.color,
                      static_cast<float>(sprite.alpha)});
}

}  // namespace velkoran
