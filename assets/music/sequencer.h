#pragma once
// Plays a Song while it is heard: each call renders the next block of samples, so a track costs
// a few kilobytes of state instead of minutes of samples. It runs straight through the loop's
// end into its start, never resetting voices, delay or room, so the tails ring over the seam.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "assets/music/song.h"

namespace velkoran::music {

class Sequencer {
  public:
    explicit Sequencer(const Song& song, int rate = 48000);

    // Writes the next `frames` stereo samples (nominally within -1 .. 1).
    void render(float* left, float* right, int frames);

    std::int64_t loop_samples() const { return loop_samples_; }
    std::int64_t position() const { return pos_; }  // within the loop

  private:
    struct Event {
        std::int64_t at;  // sample within the loop
        std::int64_t gate;
        int channel;
        float midi, velocity;
        std::uint32_t seed;
    };
    struct Voice {
        bool active = false;
        int channel = 0;
        float midi = 60, target = 60, glide_step = 0;
        float velocity = 1;
        double ph1 = 0, ph2 = 0, ph_sub = 0;
        float env = 0, filter_env = 0, noise_env = 0, pitch_env = 0;
        int stage = 0;  // 0 attack, 1 decay/sustain, 2 release
        std::int64_t gate = 0;
        double age = 0;  // seconds
        float ic1 = 0, ic2 = 0, hp = 0;
        std::uint32_t noise = 1;
        float pan_l = 0.7f, pan_r = 0.7f;
        std::uint64_t started = 0;
        // Pitch, filter and gains, worked out at the start of each chunk of the loop (and
        // when the note starts), held until the next.
        bool stale = true;
        double dt1 = 0, dt2 = 0, dts = 0;
        float a1 = 0, a2 = 0, a3 = 0, k = 2;
        float gl = 0, gr = 0, sd = 0, sr = 0;
        // The pitch and the cutoff the steps and the filter above were worked out from (NaN:
        // not yet).
        float pitch_of_dt = std::numeric_limits<float>::quiet_NaN();
        float cutoff_of_a = std::numeric_limits<float>::quiet_NaN();
    };
    struct ChannelState {
        int first_voice = 0, voices = 1, next_pan = 0;
        float attack_step = 0, decay_coef = 0, release_coef = 0, noise_coef = 0, filter_coef = 0;
        float noise_hp_a = 0;
        float pitch_fall = 1;  // the pitch drop's fall per chunk
        double ratio2 = 1;     // the second oscillator's pitch over the first's
        // A chord channel whose filter never moves (no envelope, no key tracking) filters the
        // sum of its voices once, one filter a side, instead of once per voice.
        bool shared = false;
        float a1 = 0, a2 = 0, a3 = 0;
        float ic[2][2] = {{0, 0}, {0, 0}};
        float bus[2][32] = {};
    };
    struct Comb {
        std::vector<float> buf;
        std::size_t i = 0;
        float store = 0;
    };

    void trigger(const Event& e);
    void update_voice(Voice& v);
    void render_voice(Voice& v, float* l, float* r, int n);
    void render_shared(ChannelState& cs, const Instrument& in, float* l, float* r, int n);
    void render_buses(float* l, float* r, int n);

    const Song& song_;
    int rate_;
    std::vector<Event> events_;
    std::size_t next_event_ = 0;
    std::int64_t loop_samples_ = 1;
    std::int64_t pos_ = 0;
    std::uint64_t triggers_ = 0;
    std::vector<Voice> voices_;
    std::vector<ChannelState> chan_;
    float duck_env_ = 0, duck_coef_ = 0, duck_gain_ = 1;
    // Sends, filled per block.
    std::vector<float> dly_send_, rev_send_;
    std::vector<float> dly_l_, dly_r_;
    std::size_t dly_w_ = 0, dly_len_ = 1;
    float dly_lp_l_ = 0, dly_lp_r_ = 0;
    std::array<Comb, 8> combs_;
    std::array<Comb, 4> allpass_;
    float rev_hp_ = 0;
    float dc_xl_ = 0, dc_yl_ = 0, dc_xr_ = 0, dc_yr_ = 0;
};

}  // namespace velkoran::music
