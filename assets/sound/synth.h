#pragma once
// A tiny synth toolkit for the sound recipes: oscillators, noise, envelopes, sweeps, one-pole
// filters and a mastering step. Everything is float at kSampleRate and deterministic: noise
// comes from a seeded xorshift, never from the clock.
#include <cstdint>
#include <vector>

#include "assets/sound/sound.h"

namespace velkoran::synth {

using Buffer = std::vector<float>;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDt = 1.0 / kSampleRate;  // seconds per sample

int samples_for(double seconds);
double note_hz(double midi);  // 69 = A4 = 440 Hz

// ---- oscillators -------------------------------------------------------------------------

enum class Wave { Sine, Square, Saw, Triangle };

// One sample of a wave at phase (cycles, in [0, 1)). step is the phase advance per sample; the
// square and saw use it to round their edges (polyBLEP) so high notes do not alias into hiss.
// duty is the square's high fraction; every wave is zero-mean.
float wave_at(Wave w, double phase, double step, double duty = 0.5);

class Osc {
  public:
    explicit Osc(Wave w, double duty = 0.5, double phase = 0.0)
        : wave_(w), duty_(duty), phase_(phase) {}
    float next(double hz);  // the sample at the current phase, then advances by hz

  private:
    Wave wave_;
    double duty_;
    double phase_;
};

// White noise in [-1, 1) from a xorshift32; stepped() holds each value for 1/hz seconds, which
// gives the grainy crunch of old sound chips.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float white();
    float stepped(double hz);
    float uniform(float lo, float hi) { return lo + (hi - lo) * (white() * 0.5f + 0.5f); }

  private:
    std::uint32_t state_;
    double hold_phase_ = 1.0;
    float held_ = 0.0f;
};

// ---- envelopes and sweeps ----------------------------------------------------------------

// Linear attack to 1, then exp(-t/tau). Zero before t = 0.
float perc(double t, double attack, double tau);

// Classic ADSR; the note is held for `gate` seconds (attack and decay included).
struct Adsr {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.1;
};
float adsr(double t, const Adsr& e, double gate);

// Exponential glide from f0 at t = 0 to f1 at t = dur, held at the ends.
double glide(double t, double dur, double f0, double f1);
// Straight line from v0 at t0 to v1 at t1, held at the ends.
double ramp(double t, double t0, double t1, double v0, double v1);

// ---- filters -----------------------------------------------------------------------------

// One-pole low-pass; highpass() is the complement (input minus low-pass).
class OnePole {
  public:
    explicit OnePole(double cutoff_hz = 1000.0) { set_cutoff(cutoff_hz); }
    void set_cutoff(double hz);
    float lowpass(float x) { return y_ += a_ * (x - y_); }
    float highpass(float x) { return x - lowpass(x); }

  private:
    float a_ = 0.0f;
    float y_ = 0.0f;
};

// ---- notes ---------------------------------------------------------------------------

// The timbre of a pitched note: a main wave, an optional layer under it, a two-pole low-pass
// that can close with the envelope, and vibrato that grows in as the note is held.
struct Tone {
    Wave wave = Wave::Square;
    double duty = 0.5;
    Wave layer = Wave::Triangle;
    float layer_gain = 0.0f;
    double layer_ratio = 1.0;    // the layer's pitch as a multiple of the note's
    double cutoff = 4000.0;      // Hz at full envelope
    double cutoff_follow = 0.0;  // 0 keeps it fixed, 1 closes it fully with the envelope
    double vibrato = 0.0;        // semitones
    double vibrato_hz = 5.5;
    double bend = 0.0;  // semitones over the whole note, release included
};

// A note held for `gate` seconds; the buffer runs on through the release.
Buffer note(double midi, double gate, const Adsr& env, const Tone& tone);

// ---- buffers and mastering ---------------------------------------------------------------

// Runs f(t) for every sample of a buffer of the given length.
template <class F>
Buffer render(double seconds, F&& f) {
    Buffer b(static_cast<std::size_t>(samples_for(seconds)));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(f(i * kDt));
    return b;
}

// Low-passes a loop as if it had been playing forever, so its end still joins its start.
void lowpass_loop(Buffer& b, double hz);

// Adds src into dst at `at` seconds, growing dst if src runs past its end.
void mix_into(Buffer& dst, const Buffer& src, float gain = 1.0f, double at = 0.0);

struct Master {
    double peak_dbfs = -3.0;
    double drive = 1.0;      // soft-clip drive on the normalised mix; 1 is gentle, 3 crunchy
    double fade_in = 0.003;  // seconds; short fades so nothing clicks
    double fade_out = 0.02;
    bool loop = false;  // keep the ends as they are so the sound joins itself
};

// Soft-clips, removes DC, fades and normalises to the peak, then quantises to 16 bits.
SoundData master(Buffer b, const Master& m = {});

}  // namespace velkoran::synth
