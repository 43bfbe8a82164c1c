#pragma once
// The desktop's mixer on a thread of its own, so the music's synthesis never takes the frame
// loop's time. The game's own Audio keeps the books only (what plays, for how long); every
// call it makes goes here through its tap, in order, each frame's advance included, and this
// thread replays them into a mixer of its own: the same calls make the same samples. Each
// frame's samples go to the sink (the sound device), or nowhere until there is one.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/sound/mixer.h"

namespace velkoran {

class SoundThread {
  public:
    using Sink = std::function<void(const std::vector<std::int16_t>&)>;

    SoundThread();
    ~SoundThread();  // stops the thread; calls not replayed yet are dropped
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // For the game's Audio (set it before the first sound is played).
    Audio::Tap tap();
    // Where each frame's samples go from now on (interleaved stereo); none: nowhere. The sink
    // is called on the sound thread; once set_sink returns, the one it replaced is done with.
    void set_sink(Sink sink);
    // Starts making the effects for this mixer, off both threads.
    void prepare_effects();
    // No device will come: the calls are still replayed, but nothing is mixed.
    void stop_mixing();

  private:
    struct Call {  // as the game's tap saw it
        std::string op, name;
        int priority = 0;
    };
    void run();

    std::mutex mutex_;  // guards what follows, up to quit_
    std::condition_variable wake_;
    std::vector<Call> pending_;
    bool make_effects_ = false, stop_mixing_ = false;
    bool quit_ = false;

    std::mutex sink_mutex_;  // held while samples go to the sink
    Sink sink_;

    Audio audio_;  // touched by the thread alone
    std::thread thread_;
};

}  // namespace velkoran
