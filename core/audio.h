#pragma once
// The game's mixer. It is platform-neutral and advances with the frame loop, not with the
// sound device: a voice started on frame F is playing for exactly as many frames on every
// backend, so "is playing" answers the same in a headless test as on the desktop. Each frame
// it mixes 800 samples (48 kHz / 60) that the backend hands to the device.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "assets/sound/sound.h"

namespace velkoran {

inline constexpr int kSamplesPerFrame = kSampleRate / 60;
inline constexpr int kMaxVoices = 16;

class Audio {
  public:
    // op is one of play, loop, stop, stop_all, pause, resume.
    using Listener = std::function<void(std::string_view op, std::string_view name)>;

    // Starts a voice; when all voices are busy the new sound takes the voice of the lowest
    // priority below or equal to its own, else it is dropped.
    void play(std::string_view name, int priority, bool loop = false);
    void stop(std::string_view name);  // every voice of that sound
    void stop_all();
    void pause(std::string_view name);
    void resume(std::string_view name);
    bool is_playing(std::string_view name) const;  // playing or paused
    bool is_paused(std::string_view name) const;

    // One frame: mixes the next 800 samples (when mixing is on) and moves every voice on.
    void advance_frame();
    const std::vector<std::int16_t>& frame_samples() const { return out_; }

    // Synthesizes a sound ahead of its first play, so that play never stutters.
    void preload(std::string_view name) { sound(name); }

    void set_mixing(bool on) { mixing_ = on; }  // headless runs keep the bookkeeping only
    void set_listener(Listener l) { listener_ = std::move(l); }

  private:
    struct Voice {
        std::string name;
        const SoundData* data = nullptr;
        std::size_t pos = 0;
        int priority = 0;
        bool loop = false;
        bool paused = false;
        std::uint64_t order = 0;
    };
    const SoundData* sound(std::string_view name);
    void notify(std::string_view op, std::string_view name) {
        if (listener_) listener_(op, name);
    }

    std::map<std::string, SoundData, std::less<>> cache_;
    std::vector<Voice> voices_;
    std::vector<std::int16_t> out_ = std::vector<std::int16_t>(kSamplesPerFrame);
    std::vector<float> mix_ = std::vector<float>(kSamplesPerFrame);
    std::uint64_t next_order_ = 0;
    bool mixing_ = true;
    float volume_ = 0.8f;  // headroom for several effects at once
    Listener listener_;
};

}  // namespace velkoran
