#include "app/options.h"

#include "core/quote.h"
#include "core/words.h"
#include "game/game.h"

namespace velkoran {

const char* usage_text() {
    return "usage: velkoran [--headless] [--frames N] [--level N] [--screen NAME] [--seed N]\n"
           "                [--input FILE] [--trace FILE] [--dump FILE] [--screenshot FILE]\n"
           "                [--save-dir DIR] [--invincible] [--no-ads] [--reduced-motion]\n"
           "                [--renderer auto|gpu|software] [--record FILE] [--no-ghost]\n"
           "                [--watch LINK-OR-FILE] [--export-audio DIR] [--version]\n"
           "\n"
           "  --headless         no window or audio device; frames run as fast as possible\n"
           "                     (600 frames unless --frames says otherwise)\n"
           "  --frames N         stop after N frames (frame 1 is the first)\n"
           "  --level N          fly level N (1 to 20) on the flight screen n1\n"
           "  --screen NAME      start on that screen\n"
           "  --seed N           seed the random source; the same seed and input give the same "
           "run\n"
           "  --input FILE       scripted input, one event a line: <frame> <verb> [args]\n"
           "                     press KEY | release KEY | tap X Y | touch-down X Y | touch-up X "
           "Y\n"
           "                     | pad-press BUTTON | pad-release BUTTON | pad-axis AXIS V\n"
           "                     KEY: left right up down space enter escape tab p s e q f1\n"
           "                     BUTTON: a b x y back start lb rb up down left right\n"
           "                     AXIS: leftx lefty rightx righty lt rt\n"
           "                     | ad-event JSON (an ad event, one JSON object); # a comment\n"
           "                     Without --headless the script replays in the window.\n"
           "  --record FILE      write this session's input and ad events as an input script,\n"
           "                     headed by the seed, level, screen and options it started with\n"
           "  --no-ghost         start with the ghost of a level's best run off (the pause\n"
           "                     menu switches it)\n"
           "  --watch RUN        watch a shared run: its link, or a file holding the link or\n"
           "                     a kept run; nothing is written\n"
           "  --trace FILE       write the event trace (JSON Lines)\n"
           "  --dump FILE        write the final state (JSON) at the end\n"
           "  --screenshot FILE  write a PNG of the last frame at the logical size (480x854)\n"
           "  --save-dir DIR     where the save file lives (default: $XDG_DATA_HOME/velkoran)\n"
           "  --invincible       obstacles cost no lives (a testing aid)\n"
           "  --no-ads           no ads at all (also VELKORAN_ADS=0, or enabled = 0 in ads.ini)\n"
           "  --reduced-motion   a hit neither shakes the picture nor rumbles the gamepad\n"
           "                     (also VELKORAN_REDUCED_MOTION=1)\n"
           "  --renderer R       how the window draws: auto (the default: software when the\n"
           "                     only OpenGL is a software rasterizer), gpu or software\n"
           "  --export-audio DIR write every effect and two loops of every track there as\n"
           "                     16-bit WAV files, then exit\n"
           "  --version          print the version\n"
           "  --help             print this help\n";
}

// VELKORAN_VERSION must be a string literal, since it is joined to its neighbours at compile time.
// The newline at the end matters: recording_header() cuts exactly one character off this text.
const char* version_text() {
    return "velkoran " VELKORAN_VERSION "\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& msg) -> std::optional<Options> {
        if (error) *error = msg;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--invincible") {
            o.invincible = true;
        } else if (a == "--no-ads") {
            o.no_ads = true;
        } else if (a == "--no-ghost") {
            o.no_ghost = true;
        } else if (a == "--watch") {
            if (!value(v) || v.empty()) return fail("--watch needs a link or a file");
            o.watch = v;
        } else if (a == "--reduced-motion") {
            o.reduced_motion = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v) || !parse_whole(v, n) || n < 1)
                return fail("--frames needs a whole number of at least 1");
            o.frames = n;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !parse_whole(v, n) || n < 1 || n > 20)
                return fail("--level needs a level number from 1 to 20");
            o.level = n;
        } else if (a == "--seed") {
            if (!value(v) || !parse_whole(v, o.seed)) return fail("--seed needs a whole number");
            o.seed_given = true;
        } else if (a == "--renderer") {
            if (!value(v) || (v != "auto" && v != "gpu" && v != "software"))
                return fail("--renderer needs auto, gpu or software");
            o.renderer = v;
        } else if (a == "--screen") {
            if (!value(v)) return fail("--screen needs a screen name");
            if (!game_screens().find(v)) {
                std::string names;
                for (const auto& screen : game_screens().screens) names += " " + screen.name;
                return fail("--screen: no screen named " + quote_text(v) + " (screens:" + names +
                            ")");
            }
            o.screen = v;
        } else if (a == "--input" || a == "--trace" || a == "--dump" || a == "--screenshot" ||
                   a == "--save-dir" || a == "--record" || a == "--export-audio") {
            if (!value(v) || v.empty()) return fail(a + " needs a path");
            if (a == "--input") o.input_file = v;
            if (a == "--trace") o.trace_file = v;
            if (a == "--dump") o.dump_file = v;
            if (a == "--screenshot") o.screenshot_file = v;
            if (a == "--save-dir") o.save_dir = v;
            if (a == "--record") o.record_file = v;
            if (a == "--export-audio") o.export_audio_dir = v;
        } else {
            return fail("unknown argument " + quote_text(a) + " (see --help)");
        }
    }
    return o;
}

}  // namespace velkoran
