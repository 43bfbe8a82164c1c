#include "core/input.h"

#include <algorithm>

namespace velkoran {

void Input::begin_frame() {
    was_held_ = held_;
    down_event_.fill(false);
    taps_.clear();
    new_touches_.clear();
}

bool Input::claimed(std::int64_t finger) const {
    return std::find(claimed_.begin(), claimed_.end(), finger) != claimed_.end();
}

void Input::apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::KeyDown:
            keyboard_[idx(e.key)] = true;
            down_event_[idx(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            keyboard_[idx(e.key)] = false;
            break;
        case InputEvent::Type::TouchDown:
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
    }
}

void Input::end_events() {
    for (int i = 0; i < kKeyCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        bool h = keyboard_[k] || down_event_[k];  // a press and release inside one frame counts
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
