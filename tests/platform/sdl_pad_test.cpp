// SDL's controller buttons and axes in the game's terms: every one the game reads, and none of
// the rest.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/sdl_pad.h"

namespace velkoran {
namespace {

// Both directions of the button table matter here: a listed button must give its own PadButton,
// and one the game has no use for must give an empty result, not some default button.
TEST(SdlPad, ButtonsAndAxesTranslate) {
    const std::pair<int, PadButton> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    };
    for (const auto& [sdl, game] : buttons) EXPECT_EQ(pad_button_from_sdl(sdl), game) << sdl;
    EXPECT_FALSE(pad_button_from_sdl(SDL_CONTROLLER_BUTTON_GUIDE));
    EXPECT_FALSE(pad_button_from_sdl(SDL_CONTROLLER_BUTTON_INVALID));
    EXPECT_EQ(pad_axis_from_sdl(SDL_CONTROLLER_AXIS_LEFTX), PadAxis::LeftX);
    EXPECT_EQ(pad_axis_from_sdl(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), PadAxis::TriggerRight);
    EXPECT_FALSE(pad_axis_from_sdl(SDL_CONTROLLER_AXIS_INVALID));
    // SDL's axis range is lopsided, -32768 to 32767, yet both ends must come out as exactly -1 and
    // 1; dividing by 32767 alone would give about -1.00003 at the low end.
    EXPECT_EQ(pad_axis_value(-32768), -1);
    EXPECT_EQ(pad_axis_value(32767), 1);
    EXPECT_EQ(pad_axis_value(0), 0);
}

}  // namespace
}  // namespace velkoran

namespace velkoran {
namespace {

// A pad plugged in, pressed and pulled out again, through SDL's virtual joystick: the game sees
// the press, and the pull arrives as an unplugged pad.
TEST(SdlPad, APadPluggedInPressedAndPulledOut) {
    // SDL reads this hint as its joystick support starts, so it is set before the pads are made.
    SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
    SdlPads pads;
    // Six axes, fifteen buttons and no hats: the d-pad counts as buttons 11 to 14. An SDL built
    // without virtual joysticks returns a negative number, which skips the test.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    std::vector<InputEvent> got;
    // Setting a virtual button only stores its state; the update turns it into events, which are
    // then drained into got, kept across calls.
    const auto pump = [&] {
        SDL_Event e;
        SDL_GameControllerUpdate();
        while (SDL_PollEvent(&e)) pads.handle(e, got);
    };
    // Lets the pads take in the new device before anything is pressed.
    pump();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    // Without the pump in between, the release would overwrite the press and neither would be
    // seen.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 0);
    pump();
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    pump();
    std::vector<InputEvent::Type> types;
    for (const auto& e : got) types.push_back(e.type);
    // The whole list is compared, so plugging in must add no event of its own.
    ASSERT_EQ(types,
              (std::vector<InputEvent::Type>{InputEvent::Type::PadDown, InputEvent::Type::PadUp,
                                             InputEvent::Type::PadRemoved}));
    EXPECT_EQ(got[0].button, PadButton::Start);
}

}  // namespace
}  // namespace velkoran
