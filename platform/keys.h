#pragma once
// The keys the game reads, and the gamepad. Every touch control has one of these keys as its
// keyboard equivalent; the pad reaches the same keys through core/input's mapping.
#include <cstdint>
#include <optional>
#include <string_view>

namespace velkoran {

// Escape pauses a run and goes back on a menu screen; Tab and the arrows move a menu screen's
// focus. Pause and Back have no key of their own: the pad's Start and Back/Select reach them.
enum class Key : std::uint8_t {
    Left,
    Right,
    Up,
    Space,
    Enter,
    P,
    S,
    E,
    Q,
    F1,
    Escape,
    Tab,
    Down,
    Pause,
    Back,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Script names: left right up space enter p s e q f1 escape tab down pause back.
std::string_view key_name(Key key);
std::optional<Key> key_from_name(std::string_view name);

// A game controller's buttons, by their place on the pad (SDL's game-controller layout).
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Sticks from -1 (left, up) to 1; triggers from 0 to 1.
enum class PadAxis : std::uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
    Count
};
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// Script names: a b x y back start lb rb up down left right; leftx lefty rightx righty lt rt.
std::string_view pad_button_name(PadButton b);
std::optional<PadButton> pad_button_from_name(std::string_view name);
std::string_view pad_axis_name(PadAxis a);
std::optional<PadAxis> pad_axis_from_name(std::string_view name);

// What the platform reports: keys going down and up, fingers (or the mouse) touching the
// screen at logical coordinates, the pad's buttons and axes, a pad unplugged, and the game
// losing the player's attention (the window lost focus or was minimised, the page hidden).
struct InputEvent {
    enum class Type : std::uint8_t {
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        PadDown,
        PadUp,
        PadMotion,
        PadRemoved,
        FocusLost
    };
    Type type = Type::KeyDown;
    Key key = Key::Left;
    std::int64_t finger = 0;
    double x = 0, y = 0;  // a touch's position; x is a pad axis's value
    PadButton button = PadButton::A;
    PadAxis axis = PadAxis::LeftX;
};

}  // namespace velkoran
