#include "core/input_script.h"

#include <algorithm>
#include <cstdio>

#include "core/quote.h"
#include "core/words.h"

namespace velkoran {
namespace {

// Tabs and carriage returns are blanks; any other control character has no place in a script.
std::string bad_character(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test
        // against 0x20; as unsigned values they pass.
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
    // Room for every event at once, counted ahead, so a long script never holds twice its
    // events while a vector grows.
    script.reserve_for(text);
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
        const auto tok = split_words(line);
        if (tok.empty() || tok[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        std::int64_t f = 0;
        if (!parse_whole(tok[0], f) || f < 1 || f > kMaxFrame)
            return fail("frame must be a whole number from 1 to " + std::to_string(kMaxFrame) +
                        ", not " + quote_text(tok[0]));
        if (tok.size() < 2) return fail("missing verb");
        const std::string_view verb = tok[1];
        const auto add = [&](std::int64_t frame, const InputEvent& e, int kind) {
            script.frames_.push_back(frame);
            script.events_.push_back(pack(e, kind));
        };
        const auto add_event = [&](const InputEvent& e) { add(f, e, static_cast<int>(e.type)); };
        if (verb == "press" || verb == "release") {
            if (tok.size() != 3) return fail(std::string(verb) + " takes one key");
            auto key = key_from_name(tok[2]);
            if (!key)
                return fail("unknown key " + quote_text(tok[2]) + " (" + all_names<Key>() + ")");
            InputEvent e;
            e.type = verb == "press" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = *key;
            add_event(e);
        } else if (verb == "pad-press" || verb == "pad-release") {
            if (tok.size() != 3) return fail(std::string(verb) + " takes one button");
            auto button = pad_button_from_name(tok[2]);
            if (!button)
                return fail("unknown pad button " + quote_text(tok[2]) + " (" +
                            all_names<PadButton>() + ")");
            InputEvent e;
            e.type = verb == "pad-press" ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
            e.button = *button;
            add_event(e);
        } else if (verb == "pad-axis") {
            double v = 0;
            auto axis = tok.size() == 4 ? pad_axis_from_name(tok[2]) : std::nullopt;
            if (tok.size() != 4 || !axis || !parse_whole(tok[3], v) || v < -1 || v > 1)
                return fail("pad-axis takes an axis (" + all_names<PadAxis>() +
                            ") and a value from -1 to 1");
            InputEvent e;
            e.type = InputEvent::Type::PadMotion;
            e.axis = *axis;
            e.x = v;
            add_event(e);
        } else if (verb == "pad-unplug" || verb == "focus-lost") {
            if (tok.size() != 2) return fail(std::string(verb) + " takes nothing more");
            InputEvent e;
            e.type =
                verb == "pad-unplug" ? InputEvent::Type::PadRemoved : InputEvent::Type::FocusLost;
            add_event(e);
        } else if (tok.size() == 5 &&
                   (verb == "touch-down" || verb == "touch-move" || verb == "touch-up")) {
            // A recording names each finger, so moves and lifts find theirs exactly.
            double x = 0, y = 0;
            std::int64_t finger = 0;
            if (!parse_whole(tok[2], x) || !parse_whole(tok[3], y) ||
                !parse_whole(tok[4], finger) || finger < 0 || finger > kMaxFrame)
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
            add_event(e);
        } else if (verb == "tap" || verb == "touch-down" || verb == "touch-up") {
            double x = 0, y = 0;
            if (tok.size() != 4 || !parse_whole(tok[2], x) || !parse_whole(tok[3], y))
                return fail(std::string(verb) + " takes two numbers X Y");
            InputEvent e;
            e.x = x;
            e.y = y;
            if (verb == "tap") {
                e.type = InputEvent::Type::TouchDown;
                e.finger = next_finger++;
                add(f, e, kTap);  // down on f, up on f + 1
            } else if (verb == "touch-down") {
                e.type = InputEvent::Type::TouchDown;
                e.finger = next_finger++;
                down.push_back({e.finger, x, y});
                add_event(e);
            } else {
                if (down.empty()) return fail("touch-up with no finger down");
                // The finger that went down at this point, else the latest one.
                auto it = down.end() - 1;
                for (auto d = down.begin(); d != down.end(); ++d)
                    if (d->x == x && d->y == y) it = d;
                e.type = InputEvent::Type::TouchUp;
                e.finger = it->id;
                down.erase(it);
                add_event(e);
            }
        } else if (verb == "ad-event") {
            // The rest of the line, spaces and all, is the event's JSON.
            const auto from = static_cast<std::size_t>(verb.data() + verb.size() - line.data());
            std::string_view json = line.substr(from);
            while (!json.empty() && (json.front() == ' ' || json.front() == '\t'))
                json.remove_prefix(1);
            while (!json.empty() &&
                   (json.back() == ' ' || json.back() == '\t' || json.back() == '\r'))
                json.remove_suffix(1);
            std::string why;
            if (!ad_event_from_json(json, &why))
                return fail("ad-event takes one JSON object: " + why);
            script.ad_frames_.push_back(f);
            script.ad_spans_.emplace_back(static_cast<std::uint32_t>(script.ad_text_.size()),
                                          static_cast<std::uint32_t>(json.size()));
            script.ad_text_.append(json);
        } else {
            return fail("unknown verb " + quote_text(verb) +
                        " (press release tap touch-... pad-... focus-lost ad-event; see --help)");
        }
        if (end == text.size()) break;
    }
    script.sort_by_frame();
    if (const auto crowded = script.crowded_frame()) {
        if (error)
            *error = "input frame " + std::to_string(*crowded) + " holds more than " +
                     std::to_string(kMaxPerFrame) + " events";
        return std::nullopt;
    }
    return script;
}

namespace {

// Sorts `frames` (stably: equal frames keep their order) and moves `items` along with them, in
// place: the only extra memory is one index per item, never a second copy of the script.
template <typename T>
void sort_along(std::vector<std::int64_t>& frames, std::vector<T>& items) {
    if (std::is_sorted(frames.begin(), frames.end())) return;  // scripts mostly are
    std::vector<std::uint32_t> order(frames.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // std::sort is not stable, so the index breaks ties and events of one frame keep the order of
    // their lines.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return frames[a] < frames[b] || (frames[a] == frames[b] && a < b);
    });
    // Position i takes the item at order[i]: follow each cycle once, marking it done.
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        if (order[i] == i) continue;
        // Frames 5, 3, 4 give the order 1, 2, 0. From i = 0, 5 is set aside, 3 moves to place 0
        // and 4 to place 1; order[2] then leads back to 0, so 5 goes into place 2.
        const std::int64_t frame = frames[i];
        T item = std::move(items[i]);
        std::uint32_t j = i;
        for (;;) {
            const std::uint32_t k = order[j];
            // k has to be read before this overwrites it. A place that points to itself is skipped
            // by the outer loop, so no cycle is followed twice.
            order[j] = j;
            if (k == i) {
                frames[j] = frame;
                items[j] = std::move(item);
                break;
            }
            frames[j] = frames[k];
            items[j] = std::move(items[k]);
            j = k;
        }
    }
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void InputScript::reserve_for(std::string_view text) {
    // Every event line starts with its frame; an ad-event line keeps its text apart.
    std::size_t events = 0, ads = 0, ad_bytes = 0;
    // This rough count checks nothing: if it is off, the cost is spare room or a vector that grows
    // later, not a wrong script.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::size_t i = start;
        while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i < end && digit(text[i])) {
            while (i < end && digit(text[i])) ++i;
            while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
            if (text.substr(i, end - i).starts_with("ad-event")) {
                ++ads;
                ad_bytes += end - i;
            } else {
                ++events;
            }
        }
        start = end + 1;
    }
    frames_.reserve(events);
    events_.reserve(events);
    ad_frames_.reserve(ads);
    ad_spans_.reserve(ads);
    ad_text_.reserve(ad_bytes);
}

// The word holds the code in bits 0 to 7, the kind in bits 8 to 15 and the finger above them:
// finger 3, kind 1 and code 2 make 3 * 65536 + 256 + 2 = 196866. Kind and code must each lie
// between 0 and 255 and the finger must fit in 48 signed bits, or bits are mixed or lost.
InputScript::Packed InputScript::pack(const InputEvent& e, int kind) {
    using T = InputEvent::Type;
    int code = 0;
    if (e.type == T::KeyDown || e.type == T::KeyUp) code = static_cast<int>(e.key);
    if (e.type == T::PadDown || e.type == T::PadUp) code = static_cast<int>(e.button);
    if (e.type == T::PadMotion) code = static_cast<int>(e.axis);
    Packed p;
    p.x = e.x;
    p.y = e.y;
    p.word = static_cast<std::int64_t>((static_cast<std::uint64_t>(e.finger) << 16) |
                                       (static_cast<std::uint64_t>(kind) << 8) |
                                       static_cast<std::uint64_t>(code));
    return p;
}

// The type comes from the caller, not from the packed kind, because one tap entry is unpacked once
// as TouchDown and once as TouchUp.
InputEvent InputScript::unpack(const Packed& p, InputEvent::Type type) {
    using T = InputEvent::Type;
    InputEvent e;
    e.type = type;
    e.x = p.x;
    e.y = p.y;
    // Shifting the signed word keeps its sign, so a named finger stored as -1 comes back as -1 and
    // not as a large positive number.
    e.finger = p.word >> 16;
    const int code = static_cast<int>(p.word & 0xff);
    if (type == T::KeyDown || type == T::KeyUp) e.key = static_cast<Key>(code);
    if (type == T::PadDown || type == T::PadUp) e.button = static_cast<PadButton>(code);
    if (type == T::PadMotion) e.axis = static_cast<PadAxis>(code);
    return e;
}

// ad_text_ stays as it is: only the spans are reordered, and their offsets still point to the
// right text.
void InputScript::sort_by_frame() {
    sort_along(frames_, events_);
    sort_along(ad_frames_, ad_spans_);
}

// Needs sorted lists: equal frames at i and i + kMaxPerFrame mean that every place between holds
// that frame too, one more than allowed. With a limit of 3, places 0 and 3 make four. Input events
// and ad events are counted apart, and a tap counts only on the frame it goes down.
std::optional<std::int64_t> InputScript::crowded_frame() const {
    for (const auto* frames : {&frames_, &ad_frames_})
        for (std::size_t i = 0; i + kMaxPerFrame < frames->size(); ++i)
            if ((*frames)[i] == (*frames)[i + kMaxPerFrame]) return (*frames)[i];
    return std::nullopt;
}

std::vector<InputEvent> InputScript::events(std::int64_t f) const {
    std::vector<InputEvent> out;
    // The span points into events_ without copying, and is empty when the frame has no entries.
    const auto frame = [&](std::int64_t g) {
        const auto [b, e] = std::equal_range(frames_.begin(), frames_.end(), g);
        return std::span<const Packed>(events_.data() + (b - frames_.begin()),
                                       static_cast<std::size_t>(e - b));
    };
    // Lifts of the previous frame's taps go first. A tap on frame 5 gives a touch-down on 5 and a
    // touch-up of the same finger on 6, even when the script has no line for frame 6.
    if (f > 1)
        for (const Packed& p : frame(f - 1))
            if (kind_of(p) == kTap) out.push_back(unpack(p, InputEvent::Type::TouchUp));
    for (const Packed& p : frame(f))
        out.push_back(unpack(p, kind_of(p) == kTap ? InputEvent::Type::TouchDown
                                                   : static_cast<InputEvent::Type>(kind_of(p))));
    return out;
}

std::vector<AdEvent> InputScript::ad_events(std::int64_t f) const {
    std::vector<AdEvent> out;
    const auto [b, e] = std::equal_range(ad_frames_.begin(), ad_frames_.end(), f);
    for (auto it = b; it != e; ++it) {
        // The position in ad_frames_ also picks the span, which is why the two are sorted
        // together.
        const auto [at, size] = ad_spans_[static_cast<std::size_t>(it - ad_frames_.begin())];
        // Read once already at parse time, so it reads again.
        if (auto event = ad_event_from_json(std::string_view(ad_text_).substr(at, size), nullptr))
            out.push_back(std::move(*event));
    }
    return out;
}

}  // namespace velkoran
