#pragma once
// The command line: the contract that tests, replays and bug reports use.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkoran {

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<int> level;
    std::string screen;  // empty: the game's first screen
    std::uint64_t seed = 1;
    bool seed_given = false;
    std::string input_file, trace_file, dump_file, screenshot_file, save_dir;
    std::string export_audio_dir;  // non-empty: write the sounds there and exit
    bool invincible = false;
    bool no_ads = false;
    bool reduced_motion = false;  // no shake, no rumble (the window only)
    bool help = false;
    bool version = false;
    std::string record_file;        // write the session's input here, as an input script
    bool no_ghost = false;          // start with the ghost of the best run off
    std::string watch;              // a shared run to watch: a link, or a file holding a run
    std::string renderer = "auto";  // auto, gpu or software (the window only)
};

const char* usage_text();
// "velkoran 0.1.0": the program and its version.
const char* version_text();

// Parses argv (without the program name). On a bad argument returns nothing and sets *error
// to a one-line message.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error);

}  // namespace velkoran
