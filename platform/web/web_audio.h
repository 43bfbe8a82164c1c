#pragma once
// The browser's sound output. The mixer is the game's own; this hands each frame's samples to
// an AudioWorklet (or, where a worklet is not allowed, a ScriptProcessorNode). The page resumes
// the AudioContext on the first touchend, pointerup or keydown, which browsers count as the
// gesture that allows sound; until then the samples are dropped.
#include <cstdint>
#include <vector>

namespace velkoran {

class WebAudio {
  public:
    explicit WebAudio(int sample_rate) : rate_(sample_rate) {}
    // Makes the AudioContext (a tenth of a second on a slow phone): once the first frame is
    // up, so the picture does not wait for it. Until then, and until the gesture, samples are
    // dropped.
    void open();
    // `channels` interleaved channels of one frame.
    void queue(const std::vector<std::int16_t>& samples, int channels = 1);

  private:
    int rate_;
    bool open_ = false;
};

}  // namespace velkoran
