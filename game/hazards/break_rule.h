#pragma once
// Breaking an obstacle, as the player's shot and the power-ups do it: the obstacle goes with
// a crack and a burst of debris where it was, and (where the breaker scores) 5 points.
#include "core/entity.h"

namespace velkoran {

class World;

inline constexpr double kBreakPoints = 5;

void break_obstacle(World& w, Entity& target, bool scores);

}  // namespace velkoran
