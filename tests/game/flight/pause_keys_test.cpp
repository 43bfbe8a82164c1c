// Escape and the pad's Start act as the pause button; an unplugged pad or a lost focus pauses a
// run under way and never resumes one.
#include <gtest/gtest.h>

#include <vector>

#include "flight_fixture.h"
#include "game/flight/pause_panel.h"

namespace velkoran {
namespace {

InputEvent event(InputEvent::Type t, Key k = Key::Left, PadButton b = PadButton::A) {
    InputEvent e;
    e.type = t;
    e.key = k;
    e.button = b;
    return e;
}

TEST(PauseKeys, EscapeAndStartPauseAndResumeLikeThePauseButton) {
    using T = InputEvent::Type;
    struct Case {
        const char* what;
        InputEvent down, up;
    };
    const Case cases[] = {
        {"Escape", event(T::KeyDown, Key::Escape), event(T::KeyUp, Key::Escape)},
        {"Start", event(T::PadDown, Key::Left, PadButton::Start),
         event(T::PadUp, Key::Left, PadButton::Start)},
    };
    for (const auto& c : cases) {
        Flight f(3);
        f.session.step();
        f.w().state.vely = 10;  // accelerated: the resume gives it back
        f.session.step({c.down});
        EXPECT_EQ(f.w().state.pausa, 1) << c.what;
        EXPECT_EQ(f.button(BotonP::Role::Pause)->frame(), 1) << c.what;
        EXPECT_EQ(f.w().state.vely, 0) << c.what;
        f.session.step();  // held: no second action
        EXPECT_EQ(f.w().state.pausa, 1) << c.what;
        f.session.step({c.up});
        f.session.step({c.down});
        EXPECT_EQ(f.w().state.pausa, 0) << c.what;
        EXPECT_EQ(f.w().state.vely, 10) << c.what;
    }
}

TEST(PauseKeys, AnUnpluggedPadOrALostFocusPausesARunAndNeverResumesIt) {
    for (auto type : {InputEvent::Type::PadRemoved, InputEvent::Type::FocusLost}) {
        Flight f(2);
        f.session.step();
        f.session.step({event(type)});
        EXPECT_EQ(f.w().state.pausa, 1);
        f.session.step({event(type)});
        EXPECT_EQ(f.w().state.pausa, 1) << "a second one leaves the pause as it is";
    }
}

// The frame after the finish contact or the last hit: the taps and keys come before the
// director's step that ends the run and takes the pause button away, so a pause taken there
// could never be resumed.
TEST(PauseKeys, ARunThatHasJustEndedNeverPauses) {
    using T = InputEvent::Type;
    struct Way {
        const char* what;
        std::vector<InputEvent> events;  // empty: a tap on the pause button
    };
    const Way ways[] = {
        {"tap", {}},
        {"Escape", {event(T::KeyDown, Key::Escape)}},
        {"Start", {event(T::PadDown, Key::Left, PadButton::Start)}},
        {"focus lost", {event(T::FocusLost)}},
        {"pad unplugged", {event(T::PadRemoved)}},
    };
    for (bool finish : {true, false}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message() << (finish ? "finish, " : "last hit, ") << way.what);
            Flight f(1);
            f.session.run_until(60);
            if (finish) {
                f.w().spawn<Meta>(240, kShipRow - f.w().state.vely);
                f.session.step();  // the contact
                ASSERT_EQ(f.w().state.ganador, 1);
            } else {
                f.w().state.vidas = 0;  // as a hit in this frame's collisions leaves it
            }
            std::vector<InputEvent> events = way.events;
            if (events.empty()) {
                const BotonP* b = f.button(BotonP::Role::Pause);
                InputEvent down = event(T::TouchDown);
                down.x = b->x + 36;
                down.y = b->y;
                events.push_back(down);
            }
            f.session.step(events);
            for (int i = 0; i < 30; ++i) f.session.step();
            EXPECT_EQ(f.w().state.pausa, 0);
            EXPECT_EQ(f.button(BotonP::Role::Pause), nullptr);
            EXPECT_EQ(f.w().state.vely, 1) << "the field crawls on";
            EXPECT_EQ(f.w().first<PausePanel>()->texto, finish ? "PAUSE" : "Game Over");
            EXPECT_EQ(f.w().first<PausePanel>()->shown(), !finish);
        }
    }
}

// A boost taken in a pause carries the finish line onto the ship: the run ends, and it comes out
// of its pause rather than stay frozen with nothing left to resume it.
TEST(PauseKeys, ARunThatEndsWhilePausedComesOutOfThePause) {
    Flight f(1);
    f.session.run_until(60);
    f.session.step({event(InputEvent::Type::KeyDown, Key::Escape)});
    ASSERT_EQ(f.w().state.pausa, 1);
    f.w().state.vely = 15;  // the boost
    f.w().spawn<Meta>(240, kShipRow - 15);
    for (int i = 0; i < 3; ++i) f.session.step();
    EXPECT_EQ(f.w().state.ganador, 1);
    EXPECT_EQ(f.w().state.pausa, 0);
    EXPECT_FALSE(f.w().first<PausePanel>()->shown());
    EXPECT_TRUE(f.button(BotonP::Role::NextLevel)->shown());
    EXPECT_TRUE(f.button(BotonP::Role::LevelList)->shown());
}

}  // namespace
}  // namespace velkoran
