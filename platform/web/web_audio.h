#pragma once
// The browser's sound output. The mixer is the game's own. Where the page can start workers,
// the game's mixer on the page only keeps the books: every sound call is sent, once a frame,
// to a sound worker that runs the same program and replays them into a mixer of its own (the
// same calls make the same samples), and that worker feeds the AudioWorklet (or, where a
// worklet is not allowed, a ScriptProcessorNode on the page). Elsewhere the page mixes and
// hands each frame's samples over itself. The page resumes the AudioContext on the first
// touchend, pointerup or keydown, which browsers count as the gesture that allows sound; until
// then the samples are dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/sound/mixer.h"

namespace velkoran {

class WebAudio {
  public:
    explicit WebAudio(int sample_rate);
    // True when a sound worker mixes: the game's own mixer then needs no samples.
    bool mixes_elsewhere() const { return elsewhere_; }
    // What the game's mixer tells the sound worker (set it before the first sound call).
    Audio::Tap tap();
    // Makes the AudioContext (a tenth of a second on a slow phone): once the first frame is
    // up, so the picture does not wait for it. Until then, and until the gesture, samples are
    // dropped.
    void open();
    // The frame's calls to the sound worker (when it mixes), or `channels` interleaved channels
    // of one frame's samples to the device (when the page mixes).
    void queue(const std::vector<std::int16_t>& samples, int channels = 1);
    void send_calls();

  private:
    int rate_;
    bool open_ = false;
    bool elsewhere_ = false;
    std::string calls_;  // since the last send: one line a call (web_audio.cpp)
};

}  // namespace velkoran
