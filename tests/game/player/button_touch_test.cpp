// A touch on an action button acts on the button only, never on the lane regions beneath it.
#include <gtest/gtest.h>

#include "game/player/disparo_nave.h"
#include "tests/game/player/fight_fixture.h"

namespace velkoran {
namespace {

using namespace fight_test;

TEST(ButtonTouch, ATapOnEitherButtonNeverMovesTheShip) {
    for (const bool fire : {false, true}) {
        Fight f;
        f.run_to(620);  // both buttons are live
        const Entity& b = fire ? static_cast<Entity&>(f.fire()) : f.accel();
        ASSERT_EQ(f.ship().x, 240);
        f.s.step({touch_down(b.x, b.y)});
        f.step(5);  // held on the button for a while
        f.s.step({touch_up(b.x, b.y)});
        f.step(15);
        EXPECT_EQ(f.ship().x, 240) << fire;
        if (fire)
            EXPECT_EQ(f.count({created("disparo_nave")}), 1);
        else
            EXPECT_EQ(f.w().state.vely, 10);
    }
}

}  // namespace
}  // namespace velkoran
