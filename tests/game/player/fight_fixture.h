#pragma once
// What the fight-back tests share: a flight with no schedule (so only what a test creates is
// on the field), key presses and taps, and the two action buttons at hand.
#include <vector>

#include "game/player/boton_acelerar.h"
#include "game/player/boton_disparo.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace velkoran::fight_test {

using namespace hazard_test;

inline InputEvent key_down(Key k) {
    return InputEvent{InputEvent::Type::KeyDown, k, 0, 0, 0};
}
inline InputEvent key_up(Key k) {
    return InputEvent{InputEvent::Type::KeyUp, k, 0, 0, 0};
}
inline InputEvent touch_down(double x, double y) {
    return InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, x, y};
}
inline InputEvent touch_up(double x, double y) {
    return InputEvent{InputEvent::Type::TouchUp, Key::Left, 1, x, y};
}

// Level 0 has no schedule: no hazards arrive unless a test makes them. The flight is one frame
// in, so the ship's clock and the fire button's charge both stand at 1 frame.
struct Fight : Flight {
    explicit Fight(int level = 0) : Flight(level) {}

    BotonAcelerar& accel() { return *w().first<BotonAcelerar>(); }
    BotonDisparo& fire() { return *w().first<BotonDisparo>(); }

    // Steps until the world has run `frame` frames in all.
    void run_to(long frame) {
        while (w().frame() < frame) s.step();
    }
    // One frame with the key pressed, then one with it released.
    void press(Key k) {
        s.step({key_down(k)});
        s.step({key_up(k)});
    }
    // One frame with a touch going down at (x, y), the next with it lifted.
    void tap(double x, double y) {
        s.step({touch_down(x, y)});
        s.step({touch_up(x, y)});
    }
    // Only the frame with the press, for tests that look at that very frame.
    void press_only(Key k) { s.step({key_down(k), key_up(k)}); }
};

}  // namespace velkoran::fight_test
