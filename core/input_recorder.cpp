/*
 * Builds the script text in text_ as calls come in: header comments first, then lines made of a
 * frame number, a verb and its arguments. Touch lines share one map from platform finger to
 * recorded number, so frames must be passed in the order they ran for moves and lifts to find
 * their number.
 */
#include "core/input_recorder.h"

#include <charconv>

namespace velkoran {
namespace {

// The shortest form that reads back as the same double.
void append_real(std::string& out, double v) {
    // A double needs at most 24 characters here, as in -2.2250738585072014e-308. to_chars writes
    // no terminating zero, so the append goes by r.ptr.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

}  // namespace

InputRecorder::InputRecorder(std::string_view header) {
    // A final newline adds no extra comment line, and an empty header writes nothing.
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string_view::npos) end = header.size();
        text_ += "# ";
        text_.append(header.substr(start, end - start));
        text_ += '\n';
        start = end + 1;
    }
}

void InputRecorder::frame(std::int64_t f, std::span<const InputEvent> events) {
    using T = InputEvent::Type;
    for (const InputEvent& e : events) {
        std::string line = std::to_string(f) + ' ';
        switch (e.type) {
            case T::KeyDown:
            case T::KeyUp:
                line += e.type == T::KeyDown ? "press " : "release ";
                line += key_name(e.key);
                break;
            case T::PadDown:
            case T::PadUp:
                line += e.type == T::PadDown ? "pad-press " : "pad-release ";
                line += pad_button_name(e.button);
                break;
            case T::PadMotion:
                line += "pad-axis ";
                line += pad_axis_name(e.axis);
                line += ' ';
                append_real(line, e.x);
                break;
            case T::PadRemoved:
                line += "pad-unplug";
                break;
            case T::FocusLost:
                line += "focus-lost";
                break;
            case T::TouchDown:
            case T::TouchMove:
            case T::TouchUp: {
                // A finger already in the map keeps its number, even on a second touch-down. The
                // skip below leaves before the line is appended, so nothing half-written reaches
                // text_.
                auto it = fingers_.find(e.finger);
                if (it == fingers_.end()) {
                    if (e.type != T::TouchDown) continue;  // a finger we never saw go down
                    it = fingers_.emplace(e.finger, next_finger_++).first;
                }
                line += e.type == T::TouchDown   ? "touch-down "
                        : e.type == T::TouchMove ? "touch-move "
                                                 : "touch-up ";
                append_real(line, e.x);
                line += ' ';
                append_real(line, e.y);
                line += ' ';
                line += std::to_string(it->second);
                // The number is retired with the lift: if the platform uses the same id again, its
                // next touch-down gets a new one.
                if (e.type == T::TouchUp) fingers_.erase(it);
                break;
            }
        }
        text_ += line;
        text_ += '\n';
    }
}

void InputRecorder::ad_event(std::int64_t f, const AdEvent& event) {
    text_ += std::to_string(f);
    text_ += " ad-event ";
    text_ += ad_event_json(event);
    text_ += '\n';
}

}  // namespace velkoran
