#pragma once
// One run of the game without any platform: the world with the game's screens and collision
// pairs, started on a screen and level with a seed. The headless backend, the desktop
// program, the tests and the benchmarks all drive the game through this.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/input_script.h"
#include "core/trace.h"
#include "core/world.h"

namespace velkoran {

struct SessionOptions {
    std::string screen;  // empty: the game's first screen
    int level = 0;       // 0: leave nivel as the game sets it
    std::uint64_t seed = 1;
    bool invincible = false;
};

class Session {
  public:
    explicit Session(const SessionOptions& options);

    // Runs one frame with these events.
    void step(const std::vector<InputEvent>& events = {});
    // Runs frames until `frames` have run in all, feeding the script's events (if any).
    void run_until(std::int64_t frames, const InputScript* script = nullptr);
    // Runs one frame with the script's events for it (none without a script).
    void step_script(const InputScript* script);

    // The window lost focus or was minimised, or the page was hidden: a run under way pauses.
    void focus_lost();

    World& world() { return world_; }
    Trace& trace() { return trace_; }
    // Keeps every trace line in memory, from the first frame on (call before stepping).
    void record_trace() {
        trace_.keep_in_memory();
        attach_trace();
    }
    // Sends the world's events to trace() (open it on a file first).
    void attach_trace() { world_.set_trace(&trace_); }

  private:
    std::vector<InputEvent> frame_events_;  // reused from frame to frame
    Trace trace_;
    World world_;
};

}  // namespace velkoran
