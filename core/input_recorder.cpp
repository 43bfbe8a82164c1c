#include "core/input_recorder.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/words.h"

namespace velkoran {
namespace {

constexpr std::string_view kRecordedMark = "# recorded:";

// The shortest form that reads back as the same double.
void append_real(std::string& out, double v) {
    // A double needs at most 24 characters here, as in -2.2250738585072014e-308. to_chars writes
    // no terminating zero, so the append goes by r.ptr.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

std::optional<RecordingStart> parse_start(std::string_view line) {
    // The words of a header line, split at spaces (a CR of a CRLF file counts as one).
    const std::vector<std::string_view> args = split_words(line, " \r");
    RecordingStart start;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--invincible") {
            start.invincible = true;
        } else if (a == "--no-ads") {
            start.no_ads = true;
        } else if (a == "--ads") {
            start.ads_on = true;
        } else if (a == "--save-digest" && has_value) {
            start.save_digest = std::string(args[++i]);
        } else if (a == "--seed" && has_value) {
            std::uint64_t seed = 0;
            if (!parse_whole(args[++i], seed)) return std::nullopt;
            start.seed = seed;
        } else if (a == "--level" && has_value) {
            int level = 0;
            if (!parse_whole(args[++i], level) || level < 1 || level > 20) return std::nullopt;
            start.level = level;
        } else if (a == "--screen" && has_value) {
            start.screen = std::string(args[++i]);
        } else {
            return std::nullopt;
        }
    }
    return start;
}

}  // namespace

std::string recording_header(std::string_view program, const RecordingStart& start) {
    std::string h = std::string(program) + " input recording; replay with --input\n" +
                    std::string(kRecordedMark.substr(2));
    if (start.seed) h += " --seed " + std::to_string(*start.seed);
    if (start.level) h += " --level " + std::to_string(*start.level);
    if (!start.screen.empty()) h += " --screen " + start.screen;
    if (start.invincible) h += " --invincible";
    if (start.ads_on) h += " --ads";
    if (start.no_ads) h += " --no-ads";
    if (!start.save_digest.empty()) h += " --save-digest " + start.save_digest;
    return h;
}

std::optional<RecordingStart> read_recording_start(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (text.starts_with("#")) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        if (line.starts_with(kRecordedMark)) return parse_start(line.substr(kRecordedMark.size()));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return std::nullopt;
}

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
