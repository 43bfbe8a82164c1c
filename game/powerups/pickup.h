#pragma once
// The three power-up pickups. A pickup falls 4 px per frame faster than the field and owns its
// flag: when it falls off the screen the flag goes back to 0 and the next break may drop again.
// Touching the ship it shows the bonus sign and starts its power-up, and the flag stays set
// until the power-up ends. Pickups ignore the pause: they keep falling, and can still be taken.
#include "core/entity.h"

namespace velkoran {

class Ship;
struct GameState;

class Pickup : public Entity {
  public:
    void create(World& w) override;
    void step(World& w) override;
    void leave_screen(World& w) override;

    // The pickup has touched the ship.
    void take(World& w, Ship& ship);

    static constexpr double kFall = 4;  // px per frame on top of the field's speed
    static constexpr double kSignX = 240, kSignY = 848;

  protected:
    virtual Art look() const = 0;
    virtual int& flag(GameState& s) const = 0;
    // Creates the power-up at the ship.
    virtual void start(World& w, Ship& ship) = 0;

  private:
    void lose(World& w);
};

}  // namespace velkoran
