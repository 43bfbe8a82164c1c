#pragma once
// The reference runs: one recorded run per level, its input script in levelNN.txt headed like
// a recording ("# recorded: --seed 7 --level 7 --screen n1"), replayed headless for a fixed
// number of frames. A run is known by the SHA-256 of its trace and of its final dump: what
// sha256sum says of the files `velkoran --headless --input levelNN.txt --frames N --trace T
// --dump D` writes. references.txt holds them, with the play version they were recorded under.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkoran {

// What a run played.
struct RunPrint {
    std::string trace_sha256;
    std::string dump_sha256;
    std::int64_t trace_lines = 0;
    // The trace and the dump with every number to 9 significant digits. The web build's maths
    // library rounds a few results the other way in the last bit, which shows in the trace's
    // shortest-form numbers (a debris fragment's last place) but not in what the run does.
    std::string rounded_sha256;
    bool operator==(const RunPrint&) const = default;
    // The same play, to the last bit on the desktop, to 9 digits on the web.
    bool same_play(const RunPrint& recorded) const {
#ifdef __EMSCRIPTEN__
        return trace_lines == recorded.trace_lines && rounded_sha256 == recorded.rounded_sha256;
#else
        return *this == recorded;
#endif
    }
};

struct ReferenceRun {
    int level = 0;
    std::string input;         // the script's file name, in the references folder
    std::string input_sha256;  // the script it was recorded from
    std::int64_t frames = 0;   // how many frames it runs
    RunPrint print;            // what it played when it was recorded
};

struct References {
    int play_version = 0;  // the play version the runs were recorded under
    std::vector<ReferenceRun> runs;
    // Every play version the runs were ever recorded under, oldest first, with the digest of
    // its runs (runs_digest): one set of runs per version.
    std::vector<std::pair<int, std::string>> versions;

    const ReferenceRun* find(int level) const;
    const std::string* digest_of(int version) const;
};

inline constexpr std::string_view kReferencesFile = "references.txt";

// The references folder of the source tree.
std::string references_folder();
// The input script of a level's run, as it is named in the folder: level07.txt.
std::string reference_input_name(int level);

// Reads references.txt from `folder`; nothing, with *error set, when it cannot be read or does
// not parse.
std::optional<References> read_references(const std::string& folder, std::string* error);
std::string references_text(const References& r);
// One digest over every run: its level, frames, input and what it played.
std::string runs_digest(const std::vector<ReferenceRun>& runs);

// `json` with every number outside strings written to 9 significant digits.
std::string rounded_numbers(std::string_view json);

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> read_text_file(const std::string& path);
// Replays an input script for `frames` frames as the headless program does, from a fresh
// save; nothing, with *error set, when the script or its "# recorded:" header does not read.
// `trace` and `dump`, when given, receive the files' text.
std::optional<RunPrint> replay(std::string_view script, std::int64_t frames, std::string* error,
                               std::string* trace = nullptr, std::string* dump = nullptr);

}  // namespace velkoran
