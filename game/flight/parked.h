#pragma once
// An item of the flight screen that waits off the right edge while a run is under way: parking
// moves it to a multiple of the screen width, showing moves it back to where it was placed.
// y never changes, and a parked item keeps running and drawing, off-screen.
#include "core/entity.h"
#include "core/geometry.h"

namespace velkoran {

class Parked : public Entity {
  public:
    double home_x = 0;  // the placed x
    int park_at = 0;    // multiple of the screen width it waits at; 0 is never parked
    void park() {
        if (park_at > 0) x = park_at * kRoomWidth;
    }
    void show() { x = home_x; }
    bool shown() const { return x == home_x; }
};

}  // namespace velkoran
