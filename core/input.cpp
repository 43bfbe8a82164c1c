#include "core/input.h"

#include <algorithm>

namespace velkoran {

void Input::begin_frame() {
    was_held_ = held_;
    down_event_.fill(false);
    taps_.clear();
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
            break;
        case InputEvent::Type::TouchMove:
            if (auto it = touches_.find(e.finger); it != touches_.end()) it->second = {e.x, e.y};
            break;
        case InputEvent::Type::TouchUp:
            touches_.erase(e.finger);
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
                if (r.area.contains(p.first, p.second)) h = true;
            for (const auto& p : taps_)
                if (r.area.contains(p.first, p.second)) h = true;
        }
        held_[k] = h;
        pressed_[k] = h && !was_held_[k];
    }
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
