#include "game/economy/bursts.h"

#include <algorithm>

#include "core/world.h"

namespace velkoran {

double burst_scale(double size) {
    return std::clamp(0.5 + 0.08 * size, 0.5, 2.2);
}

void economy_burst(World& w, ParticleEffect effect, ParticleLayer layer, double x, double y,
                   double size, Rgba color) {
    w.particles.burst(effect, layer, x, y, burst_scale(size), color);
}

}  // namespace velkoran
