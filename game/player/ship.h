#pragma once
// ship_1: the player's craft. It never moves up or down; it slides between the three lanes
// while Left or Right is held, and a move once begun always runs on to the next lane.
#include <array>

#include "core/entity.h"

namespace velkoran {

class Ship : public Entity {
  public:
    std::string_view kind() const override { return "ship_1"; }
    void create(World& w) override;
    void step(World& w) override;
    // The ship, and as it is hit a flash of light over it.
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    std::array<double, 4> pos{};  // lanes, index 1 to 3
    int movder = 0;               // a move to the right is under way
    int movizq = 0;               // a move to the left is under way
    int contmsc = 0;              // frames in contact with the finish line
};

// The lane movement: a right step, then a left step, in the same frame.
void movimientos(Ship& ship, bool right_held, bool left_held, double velx);

}  // namespace velkoran
