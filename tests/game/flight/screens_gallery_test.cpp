// Pictures of every state of the flight screen's end of run, to look at:
// VELKORAN_GALLERY=/tmp/gallery ./test_game --gtest_also_run_disabled_tests
// --gtest_filter=*Gallery*
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "game/flight/pause_panel.h"
#include "game/hazards/signo_advertencia.h"
#include "game/powerups/laser.h"
#include "platform/headless/headless.h"
#include "tests/game/flight/flight_fixture.h"

namespace velkoran {
namespace {

// Plays a set of short flights, each to one state of the flight screen or what follows it, and
// saves the last drawn frame of each as a PNG. Every shot pairs a level with a function that
// brings a new flight to the wanted state. That function has to end on a stepped frame, because
// the picture is made from the draw list as it stands then.
TEST(FlightScreens, DISABLED_Gallery) {
    const char* dir = std::getenv("VELKORAN_GALLERY");
    // Stops the test when the variable is unset, since building a string from a null pointer
    // further down is undefined.
    ASSERT_TRUE(dir) << "set VELKORAN_GALLERY to a folder";
    std::string err;
    struct Shot {
        const char* name;
        int level;
        std::function<void(Flight&)> play;
    };
    const Shot shots[] = {
        {"running", 4, [](Flight& f) { f.session.run_until(900); }},
        {"paused", 4,
         [](Flight& f) {
             // The argument is a frame number, not a count: 930 lies 30 frames after 900, and the
             // tap falls within them.
             f.session.run_until(900);
             f.tap(BotonP::Role::Pause);
             f.session.run_until(930);
         }},
        {"won0", 2, [](Flight& f) { f.finish_at(110); }},
        {"won1", 2, [](Flight& f) { f.finish_at(70); }},
        {"won2", 2, [](Flight& f) { f.finish_at(45, 2); }},
        {"won3", 2, [](Flight& f) { f.finish_at(30); }},
        {"lost", 6,
         [](Flight& f) {
             f.session.run_until(700);
             f.w().state.vidas = 0;
             f.session.run_until(760);
         }},
        {"both", 9,
         [](Flight& f) {
             // The frame of the finish is not fixed here, so the wait for the panels is counted
             // from the current frame.
             f.finish_at(30);
             f.w().state.vidas = 0;
             f.session.run_until(f.w().frame() + 40);
         }},
        // The laser in the right lane, up through the points and "PAUSE", under both.
        {"laser_paused", 8,
         [](Flight& f) {
             f.session.run_until(600);
             f.w().first<Ship>()->x = 360;
             f.w().state.laser = 1;
             f.w().spawn<Laser>(360, kShipRow - 8);
             f.w().spawn<SignoAdvertencia>(120, 40);
             f.session.run_until(640);
             f.tap(BotonP::Role::Pause);
             f.session.run_until(650);
         }},
        {"laser_won", 8,
         [](Flight& f) {
             f.session.run_until(600);
             f.w().first<Ship>()->x = 240;
             f.w().state.laser = 1;
             f.w().spawn<Laser>(240, kShipRow - 8);
             f.finish_at(40);
             f.session.run_until(f.w().frame() + 5);
         }},
        {"niveles", 20,
         [](Flight& f) {
             f.finish_at(50);
             f.tap(BotonP::Role::NextLevel);
             f.session.step();
         }},
    };
    for (const auto& s : shots) {
        // A new flight for each shot, so lives, laser and pause never carry over.
        Flight f(s.level);
        s.play(f);
        const std::string path = std::string(dir) + "/" + s.name + ".png";
        // A failed write is reported and the remaining pictures are still made.
        EXPECT_TRUE(save_screenshot(f.w().draw_list(), path, &err)) << err;
    }
}

}  // namespace
}  // namespace velkoran
