#pragma once
// chance_de_bonus: the bonus roll after an obstacle is broken by the shot. It helps a player
// in trouble: nothing at 3 lives, about one break in three drops a pickup at 2 lives, every
// break at 1. Only one power-up is in play at a time: while any of the flags escudo, boost and
// laser is set, nothing drops.

namespace velkoran {

class World;

// Rolls at the drop point (x, y), the broken obstacle's position; creates at most one pickup.
void chance_de_bonus(World& w, double x, double y);

}  // namespace velkoran
