/*
 * Builds sounds as mono float buffers and turns the finished mix into 16-bit samples. Oscillators,
 * filters and noise carry state from one sample to the next, so they must be called once per
 * sample in time order, while the envelope and sweep functions depend only on the time passed in.
 * note() joins these parts inside one render() callback, mix_into() layers the resulting buffers,
 * and master() comes last because it sets the final level.
 */
#include "assets/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace velkoran::synth {

// Rounds to the nearest sample; negative times give 0, so the result can be used as a size or
// offset.
int samples_for(double seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate)));
}

double note_hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

namespace {

// The polyBLEP residual that rounds a unit step at phase 0 over one sample either side.
double blep(double t, double dt) {
    // A zero step has no edge width to round, and this return also avoids dividing by zero below.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double p) {
    return p - std::floor(p);
}

}  // namespace

float wave_at(Wave w, double phase, double step, double duty) {
    // The cap at half a cycle keeps the windows before and after an edge from overlapping; abs
    // lets a negative step work too.
    const double dt = std::min(std::abs(step), 0.5);
    switch (w) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * kPi * phase));
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0 - blep(phase, dt));
        case Wave::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += blep(phase, dt);
            // The falling edge sits at phase == duty, so the phase is shifted to make that point 0
            // before the residual is subtracted.
            v -= blep(wrap(phase + 1.0 - duty), dt);
            // Subtracting the mean leaves no DC but shifts the range: a duty of 0.25 swings
            // between 1.5 and -0.5.
            return static_cast<float>(v - (2.0 * duty - 1.0));
        }
        case Wave::Triangle:
            return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    }
    return 0.0f;
}

float Osc::next(double hz) {
    const double step = hz * kDt;
    const float v = wave_at(wave_, phase_, step, duty_);
    phase_ = wrap(phase_ + step);
    return v;
}

float Noise::white() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits divided by 2^23 span [0, 2), then shift to [-1, 1). The state must never be
    // 0, since xorshift would stay there; the constructor replaces a zero seed.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Noise::stepped(double hz) {
    hold_phase_ += hz * kDt;
    // hold_phase_ starts at 1, so the first call with a positive hz draws a value instead of
    // returning the initial 0.
    if (hold_phase_ >= 1.0) {
        hold_phase_ = wrap(hold_phase_);
        held_ = white();
    }
    return held_;
}

float perc(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

float adsr(double t, const Adsr& e, double gate) {
    auto held = [&e](double u) {
        if (u < 0.0) return 0.0;
        if (u < e.attack) return u / e.attack;
        if (u < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (u - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < gate) return static_cast<float>(held(t));
    const double r = t - gate;
    if (r >= e.release) return 0.0f;
    // Release starts from the level reached at the gate, so a short note does not jump: with
    // attack 0.1 and gate 0.05 it falls from 0.5.
    return static_cast<float>(held(gate) * (1.0 - r / e.release));
}

double glide(double t, double dur, double f0, double f1) {
    if (t <= 0.0 || dur <= 0.0) return t <= 0.0 ? f0 : f1;
    if (t >= dur) return f1;
    // Equal times give equal ratios: 100 to 400 Hz passes 200 Hz halfway. Both ends must be
    // nonzero and of the same sign.
    return f0 * std::pow(f1 / f0, t / dur);
}

double ramp(double t, double t0, double t1, double v0, double v1) {
    if (t <= t0) return v0;
    if (t >= t1) return v1;
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

void OnePole::set_cutoff(double hz) {
    // Staying below half the sample rate and above zero keeps a_ strictly between 0 and 1.
    hz = std::clamp(hz, 1.0, kSampleRate * 0.49);
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz * kDt));
}

Buffer note(double midi, double gate, const Adsr& env, const Tone& tone) {
    Osc main(tone.wave, tone.duty), layer(tone.layer);
    OnePole lp1, lp2;
    const double total = gate + env.release;
    const double vib_phase_step = tone.vibrato_hz * kDt;
    double vib_phase = 0.0;
    // The lambda changes the oscillators, filters and vibrato phase by reference, relying on
    // render() visiting samples in order.
    return render(total, [&](double t) {
        const float e = adsr(t, env, gate);
        const double vib =
            tone.vibrato * ramp(t, 0.08, 0.35, 0.0, 1.0) * std::sin(2.0 * kPi * vib_phase);
        vib_phase = wrap(vib_phase + vib_phase_step);
        const double hz = note_hz(midi + vib + tone.bend * t / total);
        float v = main.next(hz);
        if (tone.layer_gain != 0.0f) v += tone.layer_gain * layer.next(hz * tone.layer_ratio);
        // With cutoff 4000, follow 0.5 and the envelope at 0.5, this gives 3000 Hz.
        const double cut = tone.cutoff * (1.0 - tone.cutoff_follow + tone.cutoff_follow * e);
        lp1.set_cutoff(cut);
        lp2.set_cutoff(cut);
        return lp2.lowpass(lp1.lowpass(v)) * e;
    });
}

void lowpass_loop(Buffer& b, double hz) {
    OnePole lp(hz);
    for (float x : b) lp.lowpass(x);  // the first pass only warms the filter
    for (float& x : b) x = lp.lowpass(x);
}

void mix_into(Buffer& dst, const Buffer& src, float gain, double at) {
    const std::size_t off = static_cast<std::size_t>(samples_for(at));
    // Growth fills with zeros, so any gap before the offset is silent.
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[off + i] += gain * src[i];
}

namespace {

float peak_of(const Buffer& b) {
    float p = 0.0f;
    for (float x : b) p = std::max(p, std::abs(x));
    return p;
}

void scale_to(Buffer& b, float target) {
    const float p = peak_of(b);
    // Silence has no peak to scale by and stays as it is.
    if (p <= 0.0f) return;
    for (float& x : b) x *= target / p;
}

}  // namespace

SoundData master(Buffer b, const Master& m) {
    SoundData out;
    if (b.empty()) return out;

    // Drive works on the normalised mix so a recipe's gains only set the balance.
    scale_to(b, 1.0f);
    if (m.drive > 0.0) {
        for (float& x : b) x = static_cast<float>(std::tanh(m.drive * x));
    }

    if (m.loop) {
        // A constant shift keeps the seam intact; a filter would not.
        double mean = 0.0;
        for (float x : b) mean += x;
        mean /= static_cast<double>(b.size());
        for (float& x : b) x -= static_cast<float>(mean);
    } else {
        OnePole dc(12.0);
        for (float& x : b) x = dc.highpass(x);
        const std::size_t n = b.size();
        const std::size_t in = std::min<std::size_t>(samples_for(m.fade_in), n);
        // Both fades are limited to the buffer length; in a short sound they may overlap and their
        // gains multiply.
        const std::size_t fo = std::min<std::size_t>(samples_for(m.fade_out), n);
        for (std::size_t i = 0; i < in; ++i)
            b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
        for (std::size_t i = 0; i < fo; ++i)
            b[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fo));
    }

    // Rescaling comes last because drive, DC removal and fades all change the peak; -3 dBFS
    // becomes about 0.708.
    scale_to(b, static_cast<float>(std::pow(10.0, m.peak_dbfs / 20.0)));
    out.samples.resize(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const long v = std::lround(b[i] * 32767.0f);
        out.samples[i] = static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L));
    }
    return out;
}

}  // namespace velkoran::synth
