#include "tests/references/reference_runs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "core/input_recorder.h"
#include "core/input_script.h"
#include "core/words.h"
#include "platform/storage.h"
#include "tests/references/sha256.h"

namespace velkoran {

namespace {

bool is_sha256(std::string_view s) {
    return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The start a script's "# recorded:" line names, read as the program reads a recording: a reference
// run names its seed, and starts from a fresh save with no ads.
std::optional<SessionOptions> recorded_start(std::string_view text, std::string* error) {
    const std::optional<RecordingStart> recorded = read_recording_start(text);
    if (!recorded) {
        *error =
            "the leading comments hold no \"# recorded:\" line, or one that the program cannot "
            "read";
        return std::nullopt;
    }
    if (!recorded->seed) {
        *error = "the \"# recorded:\" line names no --seed";
        return std::nullopt;
    }
    if (recorded->ads_on || recorded->no_ads || !recorded->save_digest.empty()) {
        *error =
            "the \"# recorded:\" line names ads or a save, which a reference run does not take";
        return std::nullopt;
    }
    SessionOptions so;
    so.mixing = false;
    so.seed = *recorded->seed;
    so.level = recorded->level.value_or(0);
    so.screen = recorded->screen;
    so.invincible = recorded->invincible;
    return so;
}

}  // namespace

const ReferenceRun* References::find(int level) const {
    for (const ReferenceRun& r : runs)
        if (r.level == level) return &r;
    return nullptr;
}

const std::string* References::digest_of(int version) const {
    for (const auto& [v, digest] : versions)
        if (v == version) return &digest;
    return nullptr;
}

std::string references_folder() {
    return VELKORAN_REFERENCES_DIR;
}

std::string reference_input_name(int level) {
    return std::string(level < 10 ? "level0" : "level") + std::to_string(level) + ".txt";
}

std::string rounded_numbers(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    std::size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {  // a string, escapes and all
            const std::size_t start = i++;
            while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, json.size());
            out.append(json.substr(start, i - start));
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < json.size() &&
                   std::string_view("0123456789.eE+-").find(json[end]) != std::string_view::npos)
                ++end;
            double v = 0;
            const auto [stop, ec] = std::from_chars(json.data() + i, json.data() + end, v);
            if (ec == std::errc() && stop == json.data() + end) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.9g", v);
                out += buf;
            } else {
                out.append(json.substr(i, end - i));
            }
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::optional<std::string> read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<References> read_references(const std::string& folder, std::string* error) {
    const std::string path = folder + "/" + std::string(kReferencesFile);
    const auto text = read_text_file(path);
    if (!text) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    References r;
    std::istringstream in(*text);
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        const auto w = split_words(line);
        if (w.empty() || w[0].starts_with("#")) continue;
        bool ok = false;
        if (w[0] == "play_version" && w.size() == 2) {
            ok = parse_whole(w[1], r.play_version);
        } else if (w[0] == "run" && w.size() == 9) {
            ReferenceRun run;
            run.input = std::string(w[2]);
            run.input_sha256 = std::string(w[3]);
            run.print.trace_sha256 = std::string(w[6]);
            run.print.dump_sha256 = std::string(w[7]);
            run.print.rounded_sha256 = std::string(w[8]);
            ok = parse_whole(w[1], run.level) && is_sha256(w[3]) && parse_whole(w[4], run.frames) &&
                 parse_whole(w[5], run.print.trace_lines) && is_sha256(w[6]) && is_sha256(w[7]) &&
                 is_sha256(w[8]) && run.input.find('/') == std::string::npos;
            if (ok) r.runs.push_back(std::move(run));
        } else if (w[0] == "version" && w.size() == 3) {
            int v = 0;
            ok = parse_whole(w[1], v) && is_sha256(w[2]);
            if (ok) r.versions.emplace_back(v, std::string(w[2]));
        }
        if (!ok) {
            *error = path + ":" + std::to_string(line_no) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        }
    }
    return r;
}

std::string references_text(const References& r) {
    std::string out =
        "# The reference runs: each level's input script replayed headless for its frames, known\n"
        "# by the SHA-256 of its trace and of its final dump (what sha256sum says of the files\n"
        "# `velkoran --headless --input levelNN.txt --frames N --trace T --dump D` writes).\n"
        "# Written by scripts/record-references, never by hand.\n";
    out += "play_version " + std::to_string(r.play_version) + "\n";
    out +=
        "# run  level  input  input-sha256  frames  trace-lines  trace-sha256  dump-sha256\n"
        "#      rounded-sha256 (trace and dump, every number to 9 digits: the web build's)\n";
    for (const ReferenceRun& run : r.runs)
        out += "run " + std::to_string(run.level) + " " + run.input + " " + run.input_sha256 + " " +
               std::to_string(run.frames) + " " + std::to_string(run.print.trace_lines) + " " +
               run.print.trace_sha256 + " " + run.print.dump_sha256 + " " +
               run.print.rounded_sha256 + "\n";
    out +=
        "# Every play version the runs were recorded under, with one digest of its runs: a\n"
        "# version names one way of playing, and a change of play takes a new version.\n";
    for (const auto& [v, digest] : r.versions)
        out += "version " + std::to_string(v) + " " + digest + "\n";
    return out;
}

std::string runs_digest(const std::vector<ReferenceRun>& runs) {
    Sha256 s;
    for (const ReferenceRun& run : runs)
        s.add(std::to_string(run.level) + " " + std::to_string(run.frames) + " " +
              run.input_sha256 + " " + run.print.trace_sha256 + " " + run.print.dump_sha256 + " " +
              run.print.rounded_sha256 + "\n");
    return s.hex();
}

std::optional<RunPrint> replay(std::string_view script_text, std::int64_t frames,
                               std::string* error, std::string* trace_text,
                               std::string* dump_text) {
    const auto start = recorded_start(script_text, error);
    if (!start) return std::nullopt;
    const auto script = InputScript::parse(script_text, error);
    if (!script) return std::nullopt;

    Session session(*start);
    session.record_trace();
    MemoryStorage storage;
    session.world().save.use(&storage);
    World& w = session.world();
    while (w.frame() < frames && !w.ended()) session.step_script(&*script);

    RunPrint print;
    Sha256 trace;
    for (const std::string& line : session.trace().lines()) {
        trace.add(line);
        trace.add("\n");
        if (trace_text) *trace_text += line + "\n";
    }
    print.trace_sha256 = trace.hex();
    print.trace_lines = static_cast<std::int64_t>(session.trace().lines().size());
    const std::string dump = w.dump_json() + "\n";
    print.dump_sha256 = sha256_hex(dump);
    Sha256 rounded;
    for (const std::string& line : session.trace().lines())
        rounded.add(rounded_numbers(line) + "\n");
    rounded.add(rounded_numbers(dump));
    print.rounded_sha256 = rounded.hex();
    if (dump_text) *dump_text = dump;
    return print;
}

}  // namespace velkoran
