#include "core/run_record.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/input_script.h"
#include "core/words.h"

namespace velkoran {
namespace {

constexpr std::string_view kRunMark = "# run:";
constexpr std::string_view kResultMark = "# result:";
constexpr std::string_view kEndMark = "# end ";

// A kept run is written with single spaces: nothing else parts its words.
std::vector<std::string_view> words(std::string_view line) {
    return split_words(line, " ");
}

std::string real_text(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string hex_text(std::uint64_t v) {
    char buf[20];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    return std::string(buf, r.ptr);
}

// The start line's words after "# run:"; false with *why on the first fault.
bool read_start(std::string_view line, RunRecord& run, std::string* why) {
    const std::vector<std::string_view> w = words(line);
    bool play = false, level = false, random = false, diamonds = false, skins = false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const std::string_view key = w[i];
        const bool value = i + 1 < w.size();
        if (key == "invincible") {
            run.invincible = true;
        } else if (key == "play" && value) {
            play = parse_whole(w[++i], run.play) && run.play >= 1;
            if (!play) return *why = "its play version is not a number", false;
        } else if (key == "level" && value) {
            level = parse_whole(w[++i], run.level) && run.level >= 1 && run.level <= 20;
            if (!level) return *why = "its level is not one from 1 to 20", false;
        } else if (key == "random" && value) {
            const std::string_view v = w[++i];
            std::size_t from = 0;
            for (std::size_t k = 0; k < run.random.size(); ++k) {
                const std::size_t to = k + 1 < run.random.size() ? v.find(':', from) : v.size();
                if (to == std::string_view::npos || to - from > 16 ||
                    !parse_whole(v.substr(from, to - from), run.random[k], 16))
                    return *why = "its random start is damaged", false;
                from = to + 1;
            }
            // All zeros is no state of the generator: it would give 0 for ever.
            random = std::any_of(run.random.begin(), run.random.end(),
                                 [](std::uint64_t s) { return s != 0; });
            if (!random) return *why = "its random start is damaged", false;
        } else if (key == "diamonds" && value) {
            diamonds = parse_whole(w[++i], run.diamonds) && run.diamonds >= 0 && run.diamonds <= 3;
            if (!diamonds) return *why = "its stored diamonds are not 0 to 3", false;
        } else if (key == "skins" && i + run.skins.size() < w.size()) {
            for (std::size_t k = 0; k < run.skins.size(); ++k) {
                const int first = static_cast<int>(k + 1) * 1000 + 1;
                if (!parse_whole(w[++i], run.skins[k]) || run.skins[k] < first ||
                    run.skins[k] > first + 9)
                    return *why = "its skins are not skins of the game", false;
            }
            skins = true;
        } else {
            return *why = "its start holds something unknown", false;
        }
    }
    if (!(play && level && random && diamonds && skins))
        return *why = "its start is incomplete", false;
    return true;
}

bool read_result(std::string_view line, RunRecord& run, std::string* why) {
    const std::vector<std::string_view> w = words(line);
    if (w.size() != 4 || w[0] != "finish" || w[2] != "time" ||
        !parse_whole(w[1], run.finish_frame) || run.finish_frame < 1 ||
        run.finish_frame > kMaxRunFrames || !parse_whole(w[3], run.time) || run.time < 0 ||
        run.time > static_cast<double>(kMaxRunFrames) / 60)
        return *why = "its result is damaged", false;
    return true;
}

}  // namespace

std::string run_text(const RunRecord& run) {
    std::string out = "# velkoran run of level " + std::to_string(run.level) +
                      "; watch with velkoran --watch FILE\n";
    out += std::string(kRunMark) + " play " + std::to_string(run.play) + " level " +
           std::to_string(run.level) + " random ";
    for (std::size_t k = 0; k < run.random.size(); ++k)
        out += (k ? ":" : "") + hex_text(run.random[k]);
    out += " diamonds " + std::to_string(run.diamonds) + " skins";
    for (int s : run.skins) out += " " + std::to_string(s);
    if (run.invincible) out += " invincible";
    out += '\n';
    if (run.finished())
        out += std::string(kResultMark) + " finish " + std::to_string(run.finish_frame) + " time " +
               real_text(run.time) + "\n";
    // The script's lines with their frames as gaps: a run's frames grow steadily, and the gaps
    // repeat, so a link deflates to a fifth of what absolute frames give.
    std::int64_t prev = 0;
    std::string_view s = run.script;
    while (!s.empty()) {
        const std::size_t end = std::min(s.find('\n'), s.size());
        const std::string_view line = s.substr(0, end);
        s.remove_prefix(std::min(end + 1, s.size()));
        if (line.empty() || line.front() == '#') continue;
        const std::size_t space = line.find(' ');
        std::int64_t f = 0;
        if (space == std::string_view::npos || !parse_whole(line.substr(0, space), f)) continue;
        out += "+" + std::to_string(f - prev) + std::string(line.substr(space)) + "\n";
        prev = f;
    }
    out += std::string(kEndMark) + std::to_string(run.last_frame) + "\n";
    return out;
}

std::optional<RunRecord> read_run_text(std::string_view text, std::string* error) {
    const auto fail = [error](const std::string& why) -> std::optional<RunRecord> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > kMaxRunBytes)
        return fail("the run is larger than " + std::to_string(kMaxRunBytes >> 10) + " KiB");
    RunRecord run;
    bool started = false, has_result = false, has_end = false;
    std::int64_t frame = 0;
    std::size_t events = 0, line_no = 0;
    std::vector<std::size_t> line_of_event;  // the run text's line of each script line
    std::string why;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++line_no;
        const std::string at = " (line " + std::to_string(line_no) + ")";
        for (const char ch : line) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x20 || c > 0x7e)
                return fail("the run holds a byte that is not plain text" + at);
        }
        if (line.empty()) continue;
        if (has_end) return fail("the run goes on after its end" + at);
        if (line.starts_with(kRunMark)) {
            if (started) return fail("the run has two starts" + at);
            if (!read_start(line.substr(kRunMark.size()), run, &why))
                return fail("the run: " + why);
            started = true;
            continue;
        }
        if (line.starts_with(kResultMark)) {
            if (!started || has_result || events > 0)
                return fail("the run's result is out of place" + at);
            if (!read_result(line.substr(kResultMark.size()), run, &why))
                return fail("the run: " + why);
            has_result = true;
            continue;
        }
        if (line.starts_with(kEndMark)) {
            if (!started || !parse_whole(line.substr(kEndMark.size()), run.last_frame) ||
                run.last_frame < frame || run.last_frame < run.finish_frame ||
                run.last_frame > kMaxRunFrames)
                return fail("the run's end is damaged" + at);
            has_end = true;
            continue;
        }
        if (line.front() == '#') continue;
        if (!started) return fail("this is not a run of velkoran: it has no start");
        // "+GAP VERB ARGS": the frame is the previous event line's plus the gap.
        const std::size_t space = line.find(' ');
        std::int64_t gap = -1;
        if (line.front() != '+' || space == std::string_view::npos ||
            !parse_whole(line.substr(1, space - 1), gap) || gap < 0 || gap > kMaxRunFrames)
            return fail("the run's input is damaged" + at);
        frame += gap;
        if (frame < 1 || frame > kMaxRunFrames)
            return fail("the run is longer than an hour of flight" + at);
        if (++events > kMaxRunLines)
            return fail("the run holds more than " + std::to_string(kMaxRunLines) +
                        " input events");
        const std::vector<std::string_view> w = words(line.substr(space));
        if (!w.empty() && w.front() == "ad-event") return fail("the run holds an ad event" + at);
        run.script += std::to_string(frame);
        run.script += line.substr(space);
        run.script += '\n';
        line_of_event.push_back(line_no);
    }
    if (!started) return fail("this is not a run of velkoran: it has no start");
    if (!has_end) run.last_frame = std::max(frame, run.finish_frame);
    if (run.play != kPlayVersion)
        return fail("the run was flown with play version " + std::to_string(run.play) +
                    " and this game plays version " + std::to_string(kPlayVersion));
    // The events themselves as any input script is read, with its limits.
    if (!InputScript::parse(run.script, &why)) {
        constexpr std::string_view kMark = "input line ";
        std::size_t n = 0;
        if (why.starts_with(kMark)) {
            const std::size_t colon = why.find(':');
            if (parse_whole(std::string_view(why).substr(kMark.size(), colon - kMark.size()), n) &&
                n >= 1 && n <= line_of_event.size())
                why =
                    why.substr(colon + 2) + " (line " + std::to_string(line_of_event[n - 1]) + ")";
        }
        return fail("the run's input is damaged: " + why);
    }
    return run;
}

std::string base64url_encode(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v =
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
            static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2) out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> base64url_decode(std::string_view text) {
    if (text.size() > kMaxLinkChars) return std::nullopt;
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    if (text.size() % 4 == 1) return std::nullopt;  // no whole byte in a lone letter
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (const char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '-')
            v = 62;
        else if (c == '_')
            v = 63;
        else
            return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    return out;
}

std::string_view link_payload(std::string_view link) {
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!link.empty() && blank(link.front())) link.remove_prefix(1);
    while (!link.empty() && blank(link.back())) link.remove_suffix(1);
    const std::size_t at = link.find("watch=");
    if (at == std::string_view::npos) return link;
    link.remove_prefix(at + 6);
    return link.substr(0, std::min(link.find_first_of("&#"), link.size()));
}

}  // namespace velkoran
