#pragma once
namespace velkoran {
class World;
// The hazards' collision pairs: the impact rule of every obstacle against the ship.
void register_hazard_collisions(World& w);
}  // namespace velkoran
