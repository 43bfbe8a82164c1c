#pragma once
// impacto: the base of every obstacle that hurts the ship. It has no look or motion of its own;
// the one thing it brings is the impact rule, run when it touches the ship.
#include "core/entity.h"

namespace velkoran {

class Impacto : public Entity {
  public:
    std::string_view kind() const override { return "impacto"; }
};

// The obstacle has hit the ship: a life lost, the scroll back to 5, the accelerate wait
// restarted, a sound, fireworks, and the obstacle gone (so it costs one life at most).
void impact_rule(World& w, Impacto& obstacle);

}  // namespace velkoran
