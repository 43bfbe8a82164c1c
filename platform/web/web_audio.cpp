#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/web/web_js.h"

namespace velkoran {

namespace {

// One call a line: its op's letter, the priority, a tab, the name. The sound's names are the
// game's own plain words.
constexpr std::string_view kOps[] = {"play",  "loop",   "stop", "stop_all",
                                     "pause", "resume", "frame"};
constexpr char kLetters[] = "plsazrf";

char letter(std::string_view op) {
    for (std::size_t i = 0; i < std::size(kOps); ++i)
        if (kOps[i] == op) return kLetters[i];
    return 0;
}

std::string_view op_of(char letter) {
    for (std::size_t i = 0; i < std::size(kOps); ++i)
        if (kLetters[i] == letter) return kOps[i];
    return {};
}

// The sound worker's mixer: the calls replayed, each frame's samples kept for the device.
struct Replay {
    Audio audio;
    std::string in;
    std::vector<std::int16_t> out;
    int frames = 0;

    void run(std::string_view calls) {
        out.clear();
        frames = 0;
        while (!calls.empty()) {
            const std::size_t end = calls.find('\n');
            const std::string_view line = calls.substr(0, end);
            calls = end == std::string_view::npos ? std::string_view{} : calls.substr(end + 1);
            if (line.empty()) continue;
            const std::size_t tab = line.find('\t');
            int priority = 0;
            std::from_chars(line.data() + 1, line.data() + std::min(tab, line.size()), priority);
            const std::string_view name =
                tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
            const std::string_view op = op_of(line[0]);
            if (!audio.replay(op, name, priority) || op != "frame") continue;
            const auto& s = audio.frame_samples();
            out.insert(out.end(), s.begin(), s.end());
            ++frames;
        }
    }
};

Replay& replay() {
    static Replay r;
    return r;
}

}  // namespace

WebAudio::WebAudio(int sample_rate) : rate_(sample_rate), elsewhere_(velk_sound_worker() != 0) {}

Audio::Tap WebAudio::tap() {
    if (!elsewhere_) return {};
    return [this](std::string_view op, std::string_view name, int priority) {
        const char c = letter(op);
        if (!c) return;
        calls_ += c;
        if (c != 'f') {
            calls_ += std::to_string(priority);
            calls_ += '\t';
            calls_ += name;
        }
        calls_ += '\n';
    };
}

void WebAudio::open() {
    if (open_) return;
    open_ = true;
    velk_audio_open(rate_);
}

void WebAudio::queue(const std::vector<std::int16_t>& samples, int channels) {
    if (elsewhere_ || !open_ || samples.empty() || channels < 1) return;
    velk_audio_push(samples.data(), static_cast<int>(samples.size()), channels);
}

void WebAudio::send_calls() {
    if (calls_.empty()) return;
    velk_sound_calls(calls_.data(), static_cast<int>(calls_.size()));
    calls_.clear();
}

}  // namespace velkoran

extern "C" {

// The sound worker's side (web/program_worker.js): room for `length` bytes of calls.
EMSCRIPTEN_KEEPALIVE char* velkoran_sound_room(int length) {
    auto& r = velkoran::replay();
    r.in.resize(static_cast<std::size_t>(std::max(length, 0)));
    return r.in.data();
}
// Replays the calls written there; returns the frames mixed, their samples (stereo,
// interleaved) at velkoran_sound_samples() until the next call.
EMSCRIPTEN_KEEPALIVE int velkoran_sound_replay() {
    auto& r = velkoran::replay();
    r.run(r.in);
    return r.frames;
}
EMSCRIPTEN_KEEPALIVE const std::int16_t* velkoran_sound_samples() {
    return velkoran::replay().out.data();
}
// Makes one sound effect ahead of its first play; 0 when all are made.
EMSCRIPTEN_KEEPALIVE int velkoran_sound_prepare() {
    return velkoran::replay().audio.prepare_next_effect() ? 1 : 0;
}
}
