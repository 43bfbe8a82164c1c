#pragma once
namespace velkoran {
class World;
// The power-ups' break pairs, and the pickups' and the health pack's with the ship. Registered
// before the impact rule, so an obstacle that reaches the shield and the ship in one frame is
// broken rather than felt.
void register_powerup_collisions(World& w);
}  // namespace velkoran
