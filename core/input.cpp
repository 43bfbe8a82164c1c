#include "core/input.h"

#include <algorithm>
#include <cmath>

namespace velkoran {

void Input::begin_frame() {
    was_held_ = held_;
    pad_was_held_ = pad_held_;
    for (int i = 0; i < kKeyCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        kb_was_held_[k] = keyboard_[k] || down_event_[k];
    }
    down_event_.fill(false);
    pad_down_event_.fill(false);
    taps_.clear();
    new_touches_.clear();
}

bool Input::claimed(std::int64_t finger) const {
    return std::find(claimed_.begin(), claimed_.end(), finger) != claimed_.end();
}

void Input::apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::KeyDown:
            device_ = InputDevice::Keyboard;
            keyboard_[idx(e.key)] = true;
            down_event_[idx(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            keyboard_[idx(e.key)] = false;
            break;
        case InputEvent::Type::TouchDown:
            // The mouse comes as finger -1 from every backend: a player at the mouse has the
            // keys at hand, so it leaves the device as it was.
            if (e.finger != kMouseAsFinger) device_ = InputDevice::Touch;
            touches_[e.finger] = {e.x, e.y};
            taps_.emplace_back(e.x, e.y);
            new_touches_.push_back({e.finger, e.x, e.y});
            std::erase(claimed_, e.finger);  // a new touch of this finger starts unclaimed
            break;
        case InputEvent::Type::TouchMove:
            if (auto it = touches_.find(e.finger); it != touches_.end()) it->second = {e.x, e.y};
            break;
        case InputEvent::Type::TouchUp:
            touches_.erase(e.finger);
            // A claimed finger stays claimed through this frame: its tap may still be in taps_.
            break;
        case InputEvent::Type::PadDown:
            device_ = InputDevice::Pad;
            pad_down_[pidx(e.button)] = true;
            pad_down_event_[pidx(e.button)] = true;
            break;
        case InputEvent::Type::PadUp:
            pad_down_[pidx(e.button)] = false;
            break;
        case InputEvent::Type::PadMotion:
            axes_[static_cast<std::size_t>(e.axis)] = std::clamp(e.x, -1.0, 1.0);
            if (std::fabs(e.x) > 0.5) device_ = InputDevice::Pad;  // a stick pushed, not drift
            break;
        case InputEvent::Type::PadRemoved:  // nothing stays held on a pad that is gone
            pad_down_.fill(false);
            axes_.fill(0);
            break;
        case InputEvent::Type::FocusLost:
            break;
    }
}

// The pad's buttons as the game reads them: a press and release inside one frame counts, and
// the left stick past half way is the d-pad.
void Input::end_pad() {
    constexpr double kTilt = 0.5;
    for (int i = 0; i < kPadButtonCount; ++i) {
        const auto b = static_cast<std::size_t>(i);
        pad_held_[b] = pad_down_[b] || pad_down_event_[b];
    }
    const auto axis = [&](PadAxis a) { return axes_[static_cast<std::size_t>(a)]; };
    pad_held_[pidx(PadButton::DpadLeft)] |= axis(PadAxis::LeftX) < -kTilt;
    pad_held_[pidx(PadButton::DpadRight)] |= axis(PadAxis::LeftX) > kTilt;
    pad_held_[pidx(PadButton::DpadUp)] |= axis(PadAxis::LeftY) < -kTilt;
    pad_held_[pidx(PadButton::DpadDown)] |= axis(PadAxis::LeftY) > kTilt;
    for (int i = 0; i < kPadButtonCount; ++i) {
        const auto b = static_cast<std::size_t>(i);
        pad_pressed_[b] = pad_held_[b] && !pad_was_held_[b];
    }
}

void Input::end_events() {
    end_pad();
    const auto pad = [&](PadButton b) { return pad_held_[pidx(b)]; };
    std::array<bool, kKeyCount> from_pad{};
    from_pad[idx(Key::Left)] = pad(PadButton::DpadLeft);
    from_pad[idx(Key::Right)] = pad(PadButton::DpadRight);
    from_pad[idx(Key::Space)] = pad(PadButton::A);
    from_pad[idx(Key::Up)] =
        pad(PadButton::B) || axes_[static_cast<std::size_t>(PadAxis::TriggerRight)] > 0.5;
    from_pad[idx(Key::Pause)] = pad(PadButton::Start);
    from_pad[idx(Key::Back)] = pad(PadButton::Back);
    // Without a finger on the screen or one that came and went, no region holds its key.
    const bool touched = !touches_.empty() || !new_touches_.empty();
    for (int i = 0; i < kKeyCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool kb = keyboard_[k] || down_event_[k];  // a press and release in one frame counts
        kb_pressed_[k] = kb && !kb_was_held_[k];
        bool h = kb || from_pad[k];
        if (touched)
            for (const auto& r : regions_) {
                if (static_cast<std::size_t>(r.key) != k) continue;
                for (const auto& [id, p] : touches_)
                    if (!claimed(id) && r.area.contains(p.first, p.second)) h = true;
                for (const auto& t : new_touches_)  // a tap that came and went inside the frame
                    if (!claimed(t.finger) && r.area.contains(t.x, t.y)) h = true;
            }
        held_[k] = h;
        pressed_[k] = h && !was_held_[k];
    }
    // Fingers that have been lifted need no claim any more.
    std::erase_if(claimed_, [&](std::int64_t f) { return !touches_.count(f); });
}

int Input::add_region(Rect area, Key key) {
    regions_.push_back({next_region_, area, key, true});
    return next_region_++;
}

void Input::set_region_visible(int handle, bool visible) {
    for (auto& r : regions_)
        if (r.handle == handle) r.visible = visible;
}

}  // namespace velkoran
