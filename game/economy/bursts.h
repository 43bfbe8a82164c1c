#pragma once
// The particle effects of the economy screens, by the sizes the screens ask for: 10 for a
// purchase or a tile tap, 20 for a tap on the box being opened, 1 for the smoke.
#include "core/particles.h"
#include "game/menus/text_styles.h"  // kWhite

namespace velkoran {

class World;

// Size 1 is a light puff, 10 a burst that fills a tile, 20 one that fills the box.
double burst_scale(double size);

void economy_burst(World& w, ParticleEffect effect, ParticleLayer layer, double x, double y,
                   double size, Rgba color);

inline constexpr Rgba kYellow{255, 255, 0, 255};

}  // namespace velkoran
