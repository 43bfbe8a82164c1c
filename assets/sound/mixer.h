#pragma once
// The game's mixer. It is platform-neutral and advances with the frame loop, not with the
// sound device: a voice started on frame F is playing for exactly as many frames on every
// backend, so "is playing" answers the same in a headless test as on the desktop, where the
// mixing is switched off and only this bookkeeping runs. Each frame it mixes 800 stereo
// samples (48 kHz / 60) that the backend hands to the device.
//
// Effects are made once (by a worker thread, or on their first mixed play) and played from
// memory; music tracks are played by a sequencer that renders each block as it is needed.
// Every start, stop, pause, resume and steal is ramped over a few milliseconds so nothing
// clicks, and a limiter keeps a crowd of sounds out of clipping.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/sound/sound.h"

namespace velkoran {

namespace music {
class Sequencer;
}

inline constexpr int kChannels = 2;  // frame_samples() is interleaved left, right
inline constexpr int kSamplesPerFrame = kSampleRate / 60;  // per channel
inline constexpr int kMaxVoices = 16;

class Audio {
  public:
    // op is one of play, loop, stop, stop_all, pause, resume.
    using Listener = std::function<void(std::string_view op, std::string_view name)>;
    // Sees every call that changes what is heard, in order, each frame's advance as op "frame":
    // a mixer elsewhere that is handed the same calls makes the same samples (the web build's
    // sound worker). op is play, loop, stop, stop_all, pause, resume or frame.
    using Tap = std::function<void(std::string_view op, std::string_view name, int priority)>;

    Audio();
    ~Audio();
    Audio(Audio&&) noexcept;
    Audio& operator=(Audio&&) noexcept;

    // Starts a voice; when all voices are busy the new sound takes the voice of the lowest
    // priority below or equal to its own (the oldest of those), else it is dropped.
    void play(std::string_view name, int priority, bool loop = false);
    void stop(std::string_view name);  // every voice of that sound
    void stop_all();
    void pause(std::string_view name);
    void resume(std::string_view name);
    bool is_playing(std::string_view name) const;  // playing or paused
    bool is_paused(std::string_view name) const;
    // The sounds playing now and not paused, each name once, oldest first (a full-screen ad
    // pauses these and resumes them after).
    std::vector<std::string> unpaused() const;
    // Samples played so far by the first voice of that sound (within its loop), -1 if none.
    std::int64_t position(std::string_view name) const;
    int voice_count() const { return static_cast<int>(voices_.size()); }

    // One frame: mixes the next 800 stereo samples (when mixing is on) and moves every voice on.
    void advance_frame();
    const std::vector<std::int16_t>& frame_samples() const { return out_; }

    // Starts making every effect on a worker thread, off the frame loop. A play before its
    // effect is ready is silent for as long as it is missing; the bookkeeping is unchanged.
    void prepare_in_background();
    bool effects_ready() const;  // every effect made
    // Where there are no threads (the web build): makes one effect not made yet, here and now,
    // so a platform can spread them over spare moments. False when none is left to make (or
    // the background worker is making them).
    bool prepare_next_effect();

    void set_mixing(bool on) { mixing_ = on; }  // off: the bookkeeping only, no samples
    bool mixing() const { return mixing_; }
    void set_listener(Listener l) { listener_ = std::move(l); }
    void set_tap(Tap t) { tap_ = std::move(t); }
    // Makes a call another mixer's tap saw, as it saw it (a "frame" advances this one): handed
    // every call in order, this mixer makes the samples the other would have. False for an op
    // it does not know.
    bool replay(std::string_view op, std::string_view name, int priority);

  private:
    struct Bank;
    struct Voice {
        std::string name;
        int priority = 0;
        bool loop = false;
        bool paused = false;
        std::uint64_t order = 0;
        std::int64_t pos = 0;     // samples played, the bookkeeping every run shares
        std::int64_t length = 0;  // samples in one pass
        int effect = -1;          // index in the effect bank, -1 for music
        // Mixing only.
        std::unique_ptr<music::Sequencer> seq;
        std::int64_t read = 0;  // where the mixer reads an effect
        float gain = 0.0f;      // the ramp's level
        bool fading = false;    // stopped or stolen: ramps to silence, then goes
    };
    void notify(std::string_view op, std::string_view name) {
        if (listener_) listener_(op, name);
    }
    void retire(Voice&& v);
    void mix_voice(Voice& v, float target, int n);

    std::unique_ptr<Bank> bank_;
    std::vector<Voice> voices_;
    std::vector<Voice> tails_;  // fading out after a stop or a steal
    std::vector<std::int16_t> out_ = std::vector<std::int16_t>(kSamplesPerFrame * kChannels);
    std::vector<float> mix_l_, mix_r_, tmp_l_, tmp_r_;
    std::vector<float> look_;  // the limiter's look-ahead, interleaved
    std::size_t look_i_ = 0;
    float limit_env_ = 0.0f;
    std::uint64_t next_order_ = 0;
    bool mixing_ = true;
    Listener listener_;
    Tap tap_;
};

}  // namespace velkoran
