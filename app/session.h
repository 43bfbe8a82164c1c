#pragma once
// One run of the game without any platform: the world with the game's screens and collision
// pairs, started on a screen and level with a seed. The headless backend, the desktop
// program, the tests and the benchmarks all drive the game through this.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/race.h"
#include "core/frame_clock.h"
#include "core/input_recorder.h"
#include "core/input_script.h"
#include "core/trace.h"
#include "core/world.h"
#include "game/ads/ad_cover.h"
#include "game/ads/house_ads.h"

namespace velkoran {

struct SessionOptions {
    std::string screen;  // empty: the game's first screen
    int level = 0;       // 0: leave nivel as the game sets it
    std::uint64_t seed = 1;
    bool invincible = false;
    bool mixing = true;      // false: the sound's bookkeeping only, no samples made here
    Audio::Tap sound_tap{};  // sees every sound call from the first on
};

// What a platform's loop asks of Session::advance() besides the time.
struct AdvanceHooks {
    // A replay: every step's events come from the script, and the platform's are dropped.
    const InputScript* script = nullptr;
    // No step after this frame has run.
    std::optional<std::int64_t> last_frame;
    // Asked before each step: true stops the steps for this call (a signal, a failed trace).
    std::function<bool()> must_stop;
    // After each step, for what the platform does per frame (a rumble, the frame's sound).
    std::function<void()> after_step;
};

class Session {
  public:
    // `ads`: the ad identifiers, and whether the house ads run at all.
    explicit Session(const SessionOptions& options, const AdSettings& ads = {});

    // Runs one frame with these events. A focus-loss or an unplugged pad among them pauses a
    // run under way first, as focus_lost() does.
    void step(const std::vector<InputEvent>& events = {});
    // One pass of a platform's frame loop: adds `elapsed` seconds of the wall clock and runs the
    // whole 60 Hz steps they hold (none to FrameClock::kMaxCatchUp; after a stall, one). The
    // platform's `events` go to the first of them and are cleared then; when no step is due
    // they wait in `events` for the next call. The first call, and the first after
    // restart_clock(), runs one step at once. Returns the steps run; none once the game ended.
    int advance(double elapsed, std::vector<InputEvent>& events, const AdvanceHooks& hooks = {});
    // The loop stood still (hidden, minimised): the next advance() runs one step at once, with
    // no backlog.
    void restart_clock() { clock_started_ = false; }
    // Seconds from now until the next step is due, when `spent` seconds went since the last
    // advance() began.
    double wait_after(double spent) const { return clock_.wait_after(spent); }

    // Runs frames until `frames` have run in all, feeding the script's events (if any).
    void run_until(std::int64_t frames, const InputScript* script = nullptr);
    // Runs one frame with the script's events for it (none without a script).
    void step_script(const InputScript* script);

    // The window lost focus or was minimised, or the page was hidden: a run under way pauses.
    void focus_lost();
    // Before each frame, whether a touch-first display shows the page sideways, where the field
    // cannot be played: while it does, a run under way pauses as for a lost focus (a resume
    // tapped sideways pauses again), and turned upright the run waits paused, its menu showing.
    void held_sideways(bool sideways);

    // Writes every frame's events, and the ad events handed in, to `recorder` from now on
    // (nullptr stops).
    void record_input(InputRecorder* recorder) { recorder_ = recorder; }
    // An ad event from outside the game (a script, a network), handled in the next frame;
    // a recording keeps it, so a replay is handed it at the same frame.
    void push_ad_event(const AdEvent& e);

    // The race against your best from now on: flights taped, best runs kept in `storage`
    // (null: none kept), the ghost drawn while `ghost_on`.
    void enable_race(Storage* storage, bool ghost_on);
    Race* race() { return race_.get(); }
    // Plays `run` back instead of the player (call before the first frame): the session's
    // level must be the run's. The platform's events reach only the watch mode's controls.
    void watch(RunRecord run);
    Watch* watching() { return watch_.get(); }

    // The seed the run's random sources started from.
    std::uint64_t seed() const { return seed_; }

    World& world() { return world_; }
    // The house ads, or nothing when ads are off.
    HouseAds* house_ads() { return house_ads_.get(); }
    Trace& trace() { return trace_; }
    // Keeps every trace line in memory, from the first frame on (call before stepping).
    void record_trace() {
        trace_.keep_in_memory();
        attach_trace();
    }
    // Sends the world's events to trace() (open it on a file first). The trace starts with the
    // seed, so any trace names the run it came from: {"f":0,"ev":"seed","seed":N}.
    void attach_trace();

  private:
    void run_frame(const std::vector<InputEvent>& events);
    // A pause the platform asks for between frames (a lost focus, a phone held sideways),
    // written into the recordings as the next frame's focus-lost when it paused anything.
    void pause_from_outside();

    std::uint64_t seed_;
    bool seed_traced_ = false;
    std::vector<InputEvent> frame_events_;  // reused from frame to frame
    std::vector<InputEvent> watch_events_;
    FrameClock clock_;
    bool clock_started_ = false;
    Trace trace_;
    World world_;
    AdCover ad_cover_;
    std::unique_ptr<HouseAds> house_ads_;
    InputRecorder* recorder_ = nullptr;
    std::unique_ptr<Race> race_;
    std::unique_ptr<Watch> watch_;
};

}  // namespace velkoran
