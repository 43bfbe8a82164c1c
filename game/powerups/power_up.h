#pragma once
// The three active power-ups: each rides with the ship for 300 frames (counted paused or not)
// and breaks the obstacles it touches without being used up. Breaks by a power-up score like
// the shot's but never drop anything.
#include "core/entity.h"

namespace velkoran {

class Ship;

class PowerUp : public Entity {
  public:
    static constexpr double kLifetime = 5;  // seconds, in every frame including paused ones

  protected:
    // The ship, while it is alive; null once it has been lost.
    static Ship* ship(World& w);
};

// What a power-up does to each target class.
void power_breaks(World& w, Entity& obstacle);          // +5 points, debris
void power_breaks_projectile(World& w, Entity& shot);   // debris, no points
void power_cancels_projectile(World& w, Entity& shot);  // a crack only: no debris, no points

}  // namespace velkoran
