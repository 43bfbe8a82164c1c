#include "core/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/quote.h"

namespace velkoran {
namespace {

std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool to_int(std::string_view s, std::int64_t& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool to_real(std::string_view s, double& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

// Tabs and carriage returns are blanks; any other control character has no place in a script.
std::string bad_character(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\t' || c == '\r' || (c >= 0x20 && c != 0x7f)) continue;
        char buf[64];
        if (c == 0)
            std::snprintf(buf, sizeof buf, "NUL byte at column %zu", i + 1);
        else
            std::snprintf(buf, sizeof buf, "control character \\x%02x at column %zu", c, i + 1);
        return buf;
    }
    return {};
}

std::string_view name_of(Key k) {
    return key_name(k);
}
std::string_view name_of(PadButton b) {
    return pad_button_name(b);
}
std::string_view name_of(PadAxis a) {
    return pad_axis_name(a);
}

// Every name of an enumeration, for error messages: "left right up ...".
template <typename E>
std::string all_names() {
    std::string out;
    for (int i = 0; i < static_cast<int>(E::Count); ++i) {
        if (i) out += ' ';
        out += name_of(static_cast<E>(i));
    }
    return out;
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string* error) {
    if (text.size() > kMaxBytes) {
        if (error) *error = "input is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return std::nullopt;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    InputScript script;
    // At most one event a line, and a tap's release besides: room for them all at once, so a
    // long script never holds twice its events while a vector grows.
    std::size_t room = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    for (std::size_t at = text.find("tap"); at != std::string_view::npos;
         at = text.find("tap", at + 3))
        ++room;
    script.frames_.reserve(room);
    script.events_.reserve(room);
    struct Finger {
        std::int64_t id;
        double x, y;
    };
    std::vector<Finger> down;  // fingers put down by touch-down, in order
    std::int64_t next_finger = 1;
    int line_no = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_no;
        auto fail = [&](const std::string& why) {
            if (error) *error = "input line " + std::to_string(line_no) + ": " + why;
            return std::nullopt;
        };
        if (const std::string bad = bad_character(line); !bad.empty()) return fail(bad);
        const auto tok = split(line);
        if (tok.empty() || tok[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        std::int64_t f = 0;
        if (!to_int(tok[0], f) || f < 1 || f > kMaxFrame)
            return fail("frame must be a whole number from 1 to " + std::to_string(kMaxFrame) +
                        ", not " + quote_text(tok[0]));
        if (tok.size() < 2) return fail("missing verb");
        const std::string_view verb = tok[1];
        const auto add = [&](std::int64_t frame, const InputEvent& e) {
            script.frames_.push_back(frame);
            script.events_.push_back(e);
        };
        if (verb == "press" || verb == "release") {
            if (tok.size() != 3) return fail(std::string(verb) + " takes one key");
            auto key = key_from_name(tok[2]);
            if (!key)
                return fail("unknown key " + quote_text(tok[2]) + " (" + all_names<Key>() + ")");
            InputEvent e;
            e.type = verb == "press" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = *key;
            add(f, e);
        } else if (verb == "pad-press" || verb == "pad-release") {
            if (tok.size() != 3) return fail(std::string(verb) + " takes one button");
            auto button = pad_button_from_name(tok[2]);
            if (!button)
                return fail("unknown pad button " + quote_text(tok[2]) + " (" +
                            all_names<PadButton>() + ")");
            InputEvent e;
            e.type = verb == "pad-press" ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
            e.button = *button;
            add(f, e);
        } else if (verb == "pad-axis") {
            double v = 0;
            auto axis = tok.size() == 4 ? pad_axis_from_name(tok[2]) : std::nullopt;
            if (tok.size() != 4 || !axis || !to_real(tok[3], v) || v < -1 || v > 1)
                return fail("pad-axis takes an axis (" + all_names<PadAxis>() +
                            ") and a value from -1 to 1");
            InputEvent e;
            e.type = InputEvent::Type::PadMotion;
            e.axis = *axis;
            e.x = v;
            add(f, e);
        } else if (verb == "pad-unplug" || verb == "focus-lost") {
            if (tok.size() != 2) return fail(std::string(verb) + " takes nothing more");
            InputEvent e;
            e.type =
                verb == "pad-unplug" ? InputEvent::Type::PadRemoved : InputEvent::Type::FocusLost;
            add(f, e);
        } else if (tok.size() == 5 &&
                   (verb == "touch-down" || verb == "touch-move" || verb == "touch-up")) {
            // A recording names each finger, so moves and lifts find theirs exactly.
            double x = 0, y = 0;
            std::int64_t finger = 0;
            if (!to_real(tok[2], x) || !to_real(tok[3], y) || !to_int(tok[4], finger) ||
                finger < 0 || finger > kMaxFrame)
                return fail(std::string(verb) + " takes two numbers X Y and a finger from 0 to " +
                            std::to_string(kMaxFrame));
            InputEvent e;
            e.type = verb == "touch-down"   ? InputEvent::Type::TouchDown
                     : verb == "touch-move" ? InputEvent::Type::TouchMove
                                            : InputEvent::Type::TouchUp;
            // Named fingers sit below zero, apart from the numbered ones of plain touches.
            e.finger = -1 - finger;
            e.x = x;
            e.y = y;
            add(f, e);
        } else if (verb == "tap" || verb == "touch-down" || verb == "touch-up") {
            double x = 0, y = 0;
            if (tok.size() != 4 || !to_real(tok[2], x) || !to_real(tok[3], y))
                return fail(std::string(verb) + " takes two numbers X Y");
            InputEvent e;
            e.x = x;
            e.y = y;
            if (verb == "tap") {
                e.type = InputEvent::Type::TouchDown;
                e.finger = next_finger++;
                add(f, e);
                e.type = InputEvent::Type::TouchUp;
                add(f + 1, e);
            } else if (verb == "touch-down") {
                e.type = InputEvent::Type::TouchDown;
                e.finger = next_finger++;
                down.push_back({e.finger, x, y});
                add(f, e);
            } else {
                if (down.empty()) return fail("touch-up with no finger down");
                // The finger that went down at this point, else the latest one.
                auto it = down.end() - 1;
                for (auto d = down.begin(); d != down.end(); ++d)
                    if (d->x == x && d->y == y) it = d;
                e.type = InputEvent::Type::TouchUp;
                e.finger = it->id;
                down.erase(it);
                add(f, e);
            }
        } else if (verb == "ad-event") {
            // The rest of the line, spaces and all, is the event's JSON.
            const auto from = static_cast<std::size_t>(verb.data() + verb.size() - line.data());
            std::string why;
            auto e = ad_event_from_json(line.substr(from), &why);
            if (!e) return fail("ad-event takes one JSON object: " + why);
            script.ad_frames_.push_back(f);
            script.ad_events_.push_back(std::move(*e));
        } else {
            return fail("unknown verb " + quote_text(verb) +
                        " (press release tap touch-... pad-... focus-lost ad-event; see --help)");
        }
        if (end == text.size()) break;
    }
    script.sort_by_frame();
    return script;
}

void InputScript::sort_by_frame() {
    if (!std::is_sorted(ad_frames_.begin(), ad_frames_.end())) {
        std::vector<std::size_t> order(ad_frames_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return ad_frames_[a] < ad_frames_[b];
        });
        std::vector<std::int64_t> frames;
        std::vector<AdEvent> events;
        for (std::size_t i : order) {
            frames.push_back(ad_frames_[i]);
            events.push_back(std::move(ad_events_[i]));
        }
        ad_frames_ = std::move(frames);
        ad_events_ = std::move(events);
    }
    // Scripts mostly come in frame order already; then nothing moves.
    if (!std::is_sorted(frames_.begin(), frames_.end())) {
        std::vector<std::size_t> order(frames_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return frames_[a] < frames_[b]; });
        std::vector<std::int64_t> frames;
        std::vector<InputEvent> events;
        frames.reserve(order.size());
        events.reserve(order.size());
        for (std::size_t i : order) {
            frames.push_back(frames_[i]);
            events.push_back(events_[i]);
        }
        frames_ = std::move(frames);
        events_ = std::move(events);
    }
    if (frames_.capacity() > frames_.size() + frames_.size() / 4) {  // mostly comments
        frames_.shrink_to_fit();
        events_.shrink_to_fit();
    }
}

std::span<const InputEvent> InputScript::events(std::int64_t f) const {
    const auto [b, e] = std::equal_range(frames_.begin(), frames_.end(), f);
    return {events_.data() + (b - frames_.begin()), static_cast<std::size_t>(e - b)};
}

std::span<const AdEvent> InputScript::ad_events(std::int64_t f) const {
    const auto [b, e] = std::equal_range(ad_frames_.begin(), ad_frames_.end(), f);
    return {ad_events_.data() + (b - ad_frames_.begin()), static_cast<std::size_t>(e - b)};
}

}  // namespace velkoran
