#include "game/economy/bursts.h"

#include <algorithm>

#include "core/world.h"

namespace velkoran {

double burst_scale(double size) {
    // The bursts go off behind a tile or the box, so they must reach past its edges to be seen.
    return std::clamp(0.5 + 0.3 * size, 0.5, 4.0);
}

void economy_burst(World& w, ParticleEffect effect, ParticleLayer layer, double x, double y,
                   double size, Rgba color) {
    w.particles.burst(effect, layer, x, y, burst_scale(size), color);
}

}  // namespace velkoran
