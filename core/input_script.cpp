#include "core/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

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

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string* error) {
    InputScript script;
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
        const auto tok = split(line);
        if (tok.empty() || tok[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& why) {
            if (error) *error = "input line " + std::to_string(line_no) + ": " + why;
            return std::nullopt;
        };
        std::int64_t f = 0;
        if (!to_int(tok[0], f) || f < 1) return fail("frame must be a whole number from 1");
        if (tok.size() < 2) return fail("missing verb");
        const std::string_view verb = tok[1];
        auto& ev = script.by_frame_[f];
        if (verb == "press" || verb == "release") {
            if (tok.size() != 3) return fail(std::string(verb) + " takes one key");
            auto key = key_from_name(tok[2]);
            if (!key)
                return fail("unknown key '" + std::string(tok[2]) +
                            "' (left right up space enter p s e q f1)");
            InputEvent e;
            e.type = verb == "press" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = *key;
            ev.push_back(e);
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
                ev.push_back(e);
                e.type = InputEvent::Type::TouchUp;
                script.by_frame_[f + 1].push_back(e);
            } else if (verb == "touch-down") {
                e.type = InputEvent::Type::TouchDown;
                e.finger = next_finger++;
                down.push_back({e.finger, x, y});
                ev.push_back(e);
            } else {
                if (down.empty()) return fail("touch-up with no finger down");
                // The finger that went down at this point, else the latest one.
                auto it = down.end() - 1;
                for (auto d = down.begin(); d != down.end(); ++d)
                    if (d->x == x && d->y == y) it = d;
                e.type = InputEvent::Type::TouchUp;
                e.finger = it->id;
                down.erase(it);
                ev.push_back(e);
            }
        } else {
            return fail("unknown verb '" + std::string(verb) +
                        "' (press release tap touch-down touch-up)");
        }
        if (end == text.size()) break;
    }
    return script;
}

const std::vector<InputEvent>& InputScript::events(std::int64_t f) const {
    static const std::vector<InputEvent> kNone;
    auto it = by_frame_.find(f);
    return it == by_frame_.end() ? kNone : it->second;
}

}  // namespace velkoran
