// Escape and the pad's Start act as the pause button; an unplugged pad or a lost focus pauses a
// run under way and never resumes one.
#include <gtest/gtest.h>

#include "flight_fixture.h"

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

}  // namespace
}  // namespace velkoran
