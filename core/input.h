#pragma once
// What the player does in one frame, as the entities see it: keys held and pressed this
// frame, taps, and the invisible touch regions that act as held keys while a finger is on them.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/geometry.h"
#include "platform/keys.h"

namespace velkoran {

// The finger number every backend gives the mouse, which acts as one more finger.
inline constexpr std::int64_t kMouseAsFinger = -1;

// The way the player plays: what the game's words for the controls name.
enum class InputDevice : std::uint8_t { Touch, Keyboard, Pad };

struct TouchRegion {
    int handle = 0;
    Rect area;
    Key key = Key::Left;
    bool visible = true;  // drawn as an outline when visible; the game hides its regions
};

class Input {
  public:
    // Feeds the events of the coming frame; call begin_frame() first.
    void begin_frame();
    void apply(const InputEvent& e);
    // Marks the touches that went down this frame on something tappable (a button): such a
    // finger never acts as a touch region's key, for as long as it stays down, so a tap on a
    // button never moves the ship as well. Call after the events, before end_events().
    template <typename OnTappable>
    void claim_taps(OnTappable&& lands_on_tappable) {
        for (const auto& [finger, x, y] : new_touches_)
            if (lands_on_tappable(x, y)) claimed_.push_back(finger);
    }
    // Works out held and pressed keys (keyboard and touch regions) once the events are in.
    void end_events();

    // Keys held and pressed this frame, from the keyboard, the touch regions and the pad (its
    // d-pad and left stick are Left and Right, A is Space, B and the right trigger are Up, Start
    // is Pause and Back/Select is Back).
    bool held(Key k) const { return held_[idx(k)]; }
    bool pressed(Key k) const { return pressed_[idx(k)]; }
    // A key pressed on the keyboard itself, whatever the pad and the touch regions do.
    bool key_pressed_on_keyboard(Key k) const { return kb_pressed_[idx(k)]; }
    // The pad's buttons pressed this frame; the left stick pushed past half way counts as the
    // d-pad's button on its side.
    bool pad_pressed(PadButton b) const { return pad_pressed_[pidx(b)]; }
    double pad_axis(PadAxis a) const { return axes_[static_cast<std::size_t>(a)]; }
    // Touches that went down this frame, at logical coordinates.
    const std::vector<std::pair<double, double>>& taps() const { return taps_; }
    // Fingers on the screen now.
    const std::map<std::int64_t, std::pair<double, double>>& touches() const { return touches_; }

    // The controls used last: a touch, a key or the pad. Before any, what the platform assumes
    // (the desktop a keyboard, a phone's page a touch screen).
    InputDevice last_device() const { return device_; }
    void assume_device(InputDevice d) { device_ = d; }

    int add_region(Rect area, Key key);
    void set_region_visible(int handle, bool visible);
    void clear_regions() { regions_.clear(); }
    const std::vector<TouchRegion>& regions() const { return regions_; }

  private:
    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    static std::size_t pidx(PadButton b) { return static_cast<std::size_t>(b); }
    void end_pad();
    std::array<bool, kKeyCount> kb_was_held_{};
    std::array<bool, kKeyCount> kb_pressed_{};
    std::array<bool, kPadButtonCount> pad_down_{};        // buttons down on the pad
    std::array<bool, kPadButtonCount> pad_down_event_{};  // a button-down arrived this frame
    std::array<bool, kPadButtonCount> pad_held_{};
    std::array<bool, kPadButtonCount> pad_was_held_{};
    std::array<bool, kPadButtonCount> pad_pressed_{};
    std::array<double, kPadAxisCount> axes_{};
    std::array<bool, kKeyCount> keyboard_{};  // keys down on the keyboard
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> was_held_{};
    std::array<bool, kKeyCount> pressed_{};
    std::array<bool, kKeyCount> down_event_{};  // a key-down arrived this frame
    struct NewTouch {
        std::int64_t finger;
        double x, y;
    };
    bool claimed(std::int64_t finger) const;
    std::vector<std::pair<double, double>> taps_;
    std::vector<NewTouch> new_touches_;  // this frame's touch-downs, with their fingers
    std::vector<std::int64_t> claimed_;  // fingers that went down on something tappable
    std::map<std::int64_t, std::pair<double, double>> touches_;
    std::vector<TouchRegion> regions_;
    int next_region_ = 1;
    InputDevice device_ = InputDevice::Keyboard;
};

}  // namespace velkoran
