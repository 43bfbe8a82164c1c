/*
 * Scatters debris: debris_burst spawns 20 chips at one point, and each takes a random heading and
 * fades until it removes itself, or goes sooner on leaving the screen.
 */
#include "game/hazards/viruta.h"

#include <algorithm>

#include "core/approx.h"
#include "core/world.h"

namespace velkoran {

void Viruta::create(World& w) {
    sprite.art = Art::Viruta;
    direction = w.random.whole(0, 359);
    speed = 10;
    sprite.alpha = 1;
    depth = kDepth;
}

void Viruta::step(World& w) {
    speed = 10;
    sprite.alpha -= 0.1;
    // Ten subtractions of 0.1 need not end on exactly 0, hence the comparison from core/approx.h.
    if (le(sprite.alpha, 0)) w.remove(*this);
}

void Viruta::leave_screen(World& w) {
    w.remove(*this);
}

void Viruta::draw(World&, DrawList& out) {
    const float a = static_cast<float>(sprite.alpha);
    if (a <= 0) return;
    // The glow holds full strength at first: alpha 0.8 gives 1.04, capped to 1, while 0.7 gives
    // 0.91.
    out.add(SpriteCmd{Art::DebrisGlow, 0, static_cast<float>(x), static_cast<float>(y), 1.2f, 1.2f,
                      static_cast<float>(sprite.angle), Rgba{255, 255, 255, 255},
                      std::min(1.0f, a * 1.3f)});
}

void debris_burst(World& w, double x, double y) {
    for (int i = 0; i < 20; ++i) w.spawn<Viruta>(x, y);
}

}  // namespace velkoran
