// The one frame-loop pass that the desktop and the web call: whole 60 Hz steps out of the wall
// clock, the platform's events to the first step only, and a replay's script in their place.
#include <gtest/gtest.h>

#include <vector>

#include "app/session.h"

namespace velkoran {
namespace {

InputEvent key(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    return e;
}

SessionOptions flight() {
    SessionOptions so;
    so.level = 1;
    so.mixing = false;
    return so;
}

TEST(SessionAdvance, RunsTheStepsTheClockHolds) {
    constexpr double kStep = FrameClock::kStep;
    struct Case {
        const char* what;
        std::vector<double> elapsed;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"the first call runs one step at once", {5.0}, {1}},
        {"a 120 Hz display: a step every other call", {0, kStep / 2, kStep / 2}, {1, 0, 1}},
        {"a 30 Hz display: two steps a call", {0, 2 * kStep, 2 * kStep}, {1, 2, 2}},
        {"a stall: one step, no burst", {0, 3.0, kStep}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Session s(flight());
        std::vector<InputEvent> none;
        for (std::size_t i = 0; i < c.elapsed.size(); ++i)
            EXPECT_EQ(s.advance(c.elapsed[i], none), c.steps[i]) << c.what << ", call " << i;
    }
    // Back from hidden: at once again, whatever the time away.
    Session s(flight());
    std::vector<InputEvent> none;
    s.advance(0, none);
    EXPECT_EQ(s.advance(kStep / 4, none), 0);
    s.restart_clock();
    EXPECT_EQ(s.advance(0, none), 1);
}

// Events wait for a step, reach the first of several, and a script's replay drops them.
TEST(SessionAdvance, HandsThePlatformsEventsToTheFirstStep) {
    Session s(flight());
    InputRecorder rec("test");
    s.record_input(&rec);
    std::vector<InputEvent> events;
    s.advance(0, events);  // frame 1
    events = {key(Key::Right)};
    EXPECT_EQ(s.advance(FrameClock::kStep / 3, events), 0);
    EXPECT_EQ(events.size(), 1u) << "kept for the next step";
    EXPECT_EQ(s.advance(2.5 * FrameClock::kStep, events), 2);  // frames 2 and 3
    EXPECT_TRUE(events.empty());
    EXPECT_NE(rec.text().find("2 press right\n"), std::string::npos) << rec.text();
    EXPECT_EQ(rec.text().find("3 press"), std::string::npos) << rec.text();

    std::string err;
    const auto script = InputScript::parse("5 press left\n", &err);
    ASSERT_TRUE(script) << err;
    AdvanceHooks hooks;
    hooks.script = &*script;
    hooks.last_frame = 5;
    int after = 0;
    hooks.after_step = [&after] { ++after; };
    events = {key(Key::Up)};
    EXPECT_EQ(s.advance(4 * FrameClock::kStep, events, hooks), 2);  // frames 4 and 5, then stop
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(events.empty()) << "a replay takes no input of the platform";
    EXPECT_EQ(s.world().frame(), 5);
    EXPECT_NE(rec.text().find("5 press left\n"), std::string::npos) << rec.text();
    EXPECT_EQ(rec.text().find("press up"), std::string::npos) << rec.text();
    EXPECT_EQ(s.advance(FrameClock::kStep, events, hooks), 0) << "past the last frame";
}

}  // namespace
}  // namespace velkoran
