#include "assets/music/sequencer.h"

#include <algorithm>
#include <cmath>

namespace velkoran::music {
namespace {

constexpr int kChunk = 32;  // pitch, filter and ducking move on every 32 samples (0.7 ms)
static_assert(kChunk <= 32, "the shared channel buses hold one chunk");
constexpr double kPi = 3.14159265358979323846;

float midi_hz(float m) {
    return 440.0f * std::exp2((m - 69.0f) / 12.0f);
}

// sin(2 pi p) for p in [0, 1), a parabola with one correction step (error about 0.1 %).
float fast_sin(double p) {
    const float x = static_cast<float>(p < 0.5 ? p : p - 1.0);
    float y = 8.0f * x - 16.0f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

float blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float triangle(double ph) {
    return static_cast<float>(4.0 * std::fabs(ph - 0.5) - 1.0);
}

float saw(double ph, double dt) {
    return static_cast<float>(2.0 * ph - 1.0) - blep(ph, dt);
}

float square(double ph, double dt, float duty) {
    float v = ph < duty ? 1.0f : -1.0f;
    v += blep(ph, dt);
    double q = ph + 1.0 - duty;
    if (q >= 1.0) q -= 1.0;
    v -= blep(q, dt);
    return v - (2.0f * duty - 1.0f);
}

// Writes (or adds) `gain` times wave(ph) into x over n samples, moving the phase on. One loop
// per wave and per write or add, so no sample asks which.
template <typename Wave>
void run_osc(float* x, int n, double& phase, double dt, float gain, bool add, Wave wave) {
    double ph = phase;
    if (add) {
        for (int i = 0; i < n; ++i) {
            x[i] += gain * wave(ph);
            ph += dt;
            if (ph >= 1.0) ph -= 1.0;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            x[i] = gain * wave(ph);
            ph += dt;
            if (ph >= 1.0) ph -= 1.0;
        }
    }
    phase = ph;
}

void add_osc(float* x, int n, Wave w, double& phase, double dt, float duty, float gain, bool add) {
    switch (w) {
        case Wave::Sine:
            run_osc(x, n, phase, dt, gain, add, fast_sin);
            break;
        case Wave::Triangle:
            run_osc(x, n, phase, dt, gain, add, triangle);
            break;
        case Wave::Saw:
            run_osc(x, n, phase, dt, gain, add, [dt](double ph) { return saw(ph, dt); });
            break;
        case Wave::Square:
            run_osc(x, n, phase, dt, gain, add,
                    [dt, duty](double ph) { return square(ph, dt, duty); });
            break;
    }
}

float coef(double seconds, int rate) {
    return seconds <= 0 ? 0.0f : static_cast<float>(std::exp(-1.0 / (seconds * rate)));
}

std::uint32_t xorshift(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// Soft saturation close to tanh over -3 .. 3, flat beyond.
float soft(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

}  // namespace

std::int64_t Song::loop_samples(int rate) const {
    return std::llround(loop_rows() * samples_per_row(rate));
}

Sequencer::Sequencer(const Song& song, int rate) : song_(song), rate_(rate) {
    loop_samples_ = std::max<std::int64_t>(1, song.loop_samples(rate));
    const double spr = song.samples_per_row(rate);
    int total_voices = 0;
    for (std::size_t c = 0; c < song.channels.size(); ++c) {
        const Instrument& in = song.channels[c].inst;
        ChannelState cs;
        cs.first_voice = total_voices;
        cs.voices = std::max(1, in.voices);
        total_voices += cs.voices;
        cs.attack_step =
            static_cast<float>(1.0 / std::max(1.0, static_cast<double>(in.attack) * rate));
        cs.decay_coef = coef(in.decay, rate);
        // The release falls about 26 dB over its time, so a long release still ends.
        cs.release_coef = coef(std::max(0.004f, in.release) / 3.0f, rate);
        cs.noise_coef = coef(in.noise_decay, rate);
        cs.filter_coef = coef(in.filter_decay, rate / kChunk);
        cs.noise_hp_a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * in.noise_hp / rate));
        cs.pitch_fall = static_cast<float>(std::exp(-kChunk / (in.pitch_time * rate)));
        cs.ratio2 = std::exp2((in.semi2 + in.detune / 100.0) / 12.0);
        const float top = 0.45f * static_cast<float>(rate);
        cs.shared = cs.voices > 1 && in.env_oct == 0 && in.key_track == 0 &&
                    in.filter == Filter::Low && in.cutoff < top;
        if (cs.shared) {
            const float g =
                static_cast<float>(std::tan(kPi * std::clamp(in.cutoff, 20.0f, top) / rate));
            const float k = 2.0f - 2.0f * std::clamp(in.resonance, 0.0f, 0.95f);
            cs.a1 = 1.0f / (1.0f + g * (g + k));
            cs.a2 = g * cs.a1;
            cs.a3 = g * cs.a2;
        }
        chan_.push_back(cs);
        std::uint32_t n = 0;
        for (const Note& note : song.channels[c].notes) {
            const int row = ((note.row % song.loop_rows()) + song.loop_rows()) % song.loop_rows();
            const double at = (row + ((row & 1) ? song.swing : 0.0)) * spr;
            Event e;
            e.at = std::llround(at);
            e.gate = std::max<std::int64_t>(1, std::llround(note.length * spr) - 1);
            e.channel = static_cast<int>(c);
            e.midi = note.midi;
            e.velocity = note.velocity;
            e.seed = 0x9e3779b9u * (static_cast<std::uint32_t>(c) + 1) + 7919u * ++n;
            events_.push_back(e);
        }
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    voices_.resize(static_cast<std::size_t>(total_voices));
    duck_coef_ = coef(0.12, rate / kChunk);

    dly_len_ = static_cast<std::size_t>(std::clamp(song.delay_rows * spr, 1.0, rate * 1.5));
    dly_l_.assign(dly_len_, 0.0f);
    dly_r_.assign(dly_len_, 0.0f);
    const double scale = rate / 44100.0;
    const int comb_len[4] = {1116, 1188, 1277, 1356};
    for (int i = 0; i < 8; ++i) {
        const int len = comb_len[i % 4] + (i >= 4 ? 23 : 0);
        combs_[static_cast<std::size_t>(i)].buf.assign(static_cast<std::size_t>(len * scale), 0);
    }
    const int ap_len[2] = {556, 441};
    for (int i = 0; i < 4; ++i) {
        const int len = ap_len[i % 2] + (i >= 2 ? 23 : 0);
        allpass_[static_cast<std::size_t>(i)].buf.assign(static_cast<std::size_t>(len * scale), 0);
    }
    dly_send_.assign(kChunk, 0.0f);
    rev_send_.assign(kChunk, 0.0f);
}

void Sequencer::trigger(const Event& e) {
    const Instrument& in = song_.channels[static_cast<std::size_t>(e.channel)].inst;
    ChannelState& cs = chan_[static_cast<std::size_t>(e.channel)];
    if (in.kick) duck_env_ = 1.0f;
    // A free voice of the channel, else the oldest one, which carries on from its level.
    Voice* v = &voices_[static_cast<std::size_t>(cs.first_voice)];
    for (int i = 0; i < cs.voices; ++i) {
        Voice& c = voices_[static_cast<std::size_t>(cs.first_voice + i)];
        if (!c.active) {
            v = &c;
            break;
        }
        if (c.started < v->started) v = &c;
    }
    // A mono channel with glide slides into a note that overlaps the one before.
    const bool legato = v->active && v->stage < 2 && in.glide > 0 && cs.voices == 1;
    if (!v->active) {
        *v = Voice{};
        v->ph1 = v->ph2 = v->ph_sub = 0.0;
        v->midi = e.midi;
    }
    v->active = true;
    v->channel = e.channel;
    v->target = e.midi;
    if (legato) {
        const float steps = in.glide * static_cast<float>(rate_) / kChunk;
        v->glide_step = (e.midi - v->midi) / std::max(1.0f, steps);
    } else {
        v->midi = e.midi;
        v->glide_step = 0;
        v->stage = 0;
        v->filter_env = 1.0f;
        v->noise_env = 1.0f;
        v->pitch_env = 1.0f;
        v->age = 0;
        v->noise = e.seed ? e.seed : 1u;
        // Drums and plucks start every hit from phase 0, so the first sample is the same.
        if (in.pitch_drop > 0) v->ph1 = v->ph2 = v->ph_sub = 0.0;
    }
    v->gate = e.gate;
    v->velocity = e.velocity;
    v->stale = true;
    v->started = ++triggers_;
    float pan = in.pan;
    if (cs.voices > 1 && in.spread > 0) {
        pan += (cs.next_pan++ % 2 == 0 ? -1.0f : 1.0f) * in.spread;
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    const double a = (pan + 1.0) * kPi / 4.0;
    v->pan_l = static_cast<float>(std::cos(a));
    v->pan_r = static_cast<float>(std::sin(a));
}

// Moves a voice's pitch and filter envelopes on by one chunk and works out what the chunk
// plays with.
void Sequencer::update_voice(Voice& v) {
    const Instrument& in = song_.channels[static_cast<std::size_t>(v.channel)].inst;
    const ChannelState& cs = chan_[static_cast<std::size_t>(v.channel)];
    v.stale = false;
    if (v.glide_step != 0) {
        v.midi += v.glide_step;
        if ((v.glide_step > 0 && v.midi >= v.target) || (v.glide_step < 0 && v.midi <= v.target)) {
            v.midi = v.target;
            v.glide_step = 0;
        }
    }
    float m = v.midi;
    if (in.pitch_drop > 0) {
        m += in.pitch_drop * v.pitch_env;
        v.pitch_env *= cs.pitch_fall;
    }
    if (in.vibrato > 0 && v.age > in.vibrato_delay) {
        const double depth =
            std::min(1.0, (v.age - double{in.vibrato_delay}) / 0.3) * double{in.vibrato};
        m += static_cast<float>(depth * std::sin(2 * kPi * in.vibrato_hz * v.age));
    }
    // Pitch and cutoff hold still through most notes: the costly functions run only when the
    // value they are taken of has moved.
    if (m != v.pitch_of_dt) {
        v.pitch_of_dt = m;
        const float hz = midi_hz(m);
        v.dt1 = std::min(0.5, static_cast<double>(hz) / rate_);
        v.dt2 = std::min(0.5, v.dt1 * cs.ratio2);
        v.dts = v.dt1 * 0.5;
    }
    float cutoff =
        in.cutoff * std::exp2(in.env_oct * v.filter_env + in.key_track * (v.midi - 60.0f) / 12.0f);
    cutoff = std::clamp(cutoff, 20.0f, 0.45f * static_cast<float>(rate_));
    v.filter_env *= cs.filter_coef;
    if (cutoff != v.cutoff_of_a) {
        v.cutoff_of_a = cutoff;
        const float g = static_cast<float>(std::tan(kPi * cutoff / rate_));
        v.k = 2.0f - 2.0f * std::clamp(in.resonance, 0.0f, 0.95f);
        v.a1 = 1.0f / (1.0f + g * (g + v.k));
        v.a2 = g * v.a1;
        v.a3 = g * v.a2;
    }
    const float gain = in.gain * v.velocity * (1.0f - in.duck * (1.0f - duck_gain_));
    v.gl = gain * v.pan_l;
    v.gr = gain * v.pan_r;
    v.sd = in.delay_send * gain * 0.7f;
    v.sr = in.reverb_send * gain * 0.7f;
}

void Sequencer::render_voice(Voice& v, float* l, float* r, int n) {
    const Instrument& in = song_.channels[static_cast<std::size_t>(v.channel)].inst;
    ChannelState& cs = chan_[static_cast<std::size_t>(v.channel)];
    if (v.stale || pos_ % kChunk == 0) update_voice(v);
    const double dt1 = v.dt1, dt2 = v.dt2, dts = v.dts;
    const float a1 = v.a1, a2 = v.a2, a3 = v.a3, k = v.k;
    const float gl = v.gl, gr = v.gr, sd = v.sd, sr = v.sr;
    const float drive = 1.0f + 4.0f * in.drive;

    // One pass per stage over the chunk, each a tight loop on local copies (the outputs are
    // floats too, so the compiler could not keep the voice's state in registers otherwise).
    float x[kChunk];
    add_osc(x, n, in.wave, v.ph1, dt1, in.duty, in.tone, false);
    if (in.mix2 > 0) add_osc(x, n, in.wave2, v.ph2, dt2, in.duty, in.mix2, true);
    if (in.sub > 0) add_osc(x, n, Wave::Sine, v.ph_sub, dts, 0.5f, in.sub, true);
    if (in.drive > 0) {
        const float norm = 1.0f / soft(drive);
        for (int i = 0; i < n; ++i) x[i] = soft(x[i] * drive) * norm;
    }

    // Trapezoidal state-variable filter; the three outputs are mixed by weights, no branch.
    const float wl = in.filter == Filter::Low, wb = in.filter == Filter::Band;
    const float wh = in.filter == Filter::High;
    float ic1 = v.ic1, ic2 = v.ic2;
    // A low-pass open to the top of the band (the drums) passes the sound as it is.
    const bool open =
        cs.shared || (in.filter == Filter::Low && in.cutoff >= 0.45f * static_cast<float>(rate_));
    for (int i = 0; i < n && !open; ++i) {
        const float v3 = x[i] - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        x[i] = wl * v2 + wb * v1 + wh * (x[i] - k * v1 - v2);
    }
    v.ic1 = ic1, v.ic2 = ic2;

    if (in.noise > 0) {
        float hp = v.hp, nenv = v.noise_env;
        std::uint32_t rng = v.noise;
        const float a = cs.noise_hp_a, c = cs.noise_coef, level = in.noise;
        for (int i = 0; i < n; ++i) {
            const float wn = static_cast<float>(xorshift(rng) >> 8) / 8388608.0f - 1.0f;
            hp += a * (wn - hp);
            x[i] += level * (wn - hp) * nenv;
            nenv *= c;
        }
        v.hp = hp, v.noise_env = nenv, v.noise = rng;
    }

    // Envelope and outputs.
    const float sustain = in.sustain, attack_step = cs.attack_step;
    const float decay_coef = cs.decay_coef, release_coef = cs.release_coef;
    float env = v.env;
    int stage = v.stage;
    std::int64_t gate = v.gate;
    float* dsend = dly_send_.data();
    float* rsend = rev_send_.data();
    if (cs.shared) {  // into the channel's bus; filtered and sent once for all its voices
        l = cs.bus[0];
        r = cs.bus[1];
    }
    const float dsd = cs.shared ? 0.0f : sd, rsd = cs.shared ? 0.0f : sr;
    // The envelope runs sample by sample; the outputs then take it in a loop of their own,
    // which the compiler can do several samples at a time.
    float level[kChunk];
    for (int i = 0; i < n; ++i) {
        if (stage == 0) {
            env += attack_step;
            if (env >= 1.0f) {
                env = 1.0f;
                stage = 1;
            }
        } else if (stage == 1) {
            env = sustain + (env - sustain) * decay_coef;
        } else {
            env *= release_coef;
        }
        if (stage < 2 && --gate <= 0) stage = 2;
        level[i] = env;
    }
    for (int i = 0; i < n; ++i) {
        const float y = x[i] * level[i];
        l[i] += y * gl;
        r[i] += y * gr;
        dsend[i] += y * dsd;
        rsend[i] += y * rsd;
    }
    v.env = env, v.stage = stage, v.gate = gate;
    v.age += static_cast<double>(n) / rate_;
    // Done once released and quiet, or once a drum or pluck has died away.
    if ((stage == 2 && env < 2e-3f) || (stage == 1 && sustain <= 0 && env < 1e-3f))
        v.active = false;
}

void Sequencer::render_shared(ChannelState& cs, const Instrument& in, float* l, float* r, int n) {
    // Both sides in one loop: each is a chain of sample after sample, and two chains side by
    // side keep the processor busy while either waits on its last sample.
    const float a1 = cs.a1, a2 = cs.a2, a3 = cs.a3;
    float ic1l = cs.ic[0][0], ic2l = cs.ic[0][1], ic1r = cs.ic[1][0], ic2r = cs.ic[1][1];
    float* bl = cs.bus[0];
    float* br = cs.bus[1];
    for (int i = 0; i < n; ++i) {
        const float v3l = bl[i] - ic2l, v3r = br[i] - ic2r;
        const float v1l = a1 * ic1l + a2 * v3l, v1r = a1 * ic1r + a2 * v3r;
        const float v2l = ic2l + a2 * ic1l + a3 * v3l, v2r = ic2r + a2 * ic1r + a3 * v3r;
        ic1l = 2.0f * v1l - ic1l, ic1r = 2.0f * v1r - ic1r;
        ic2l = 2.0f * v2l - ic2l, ic2r = 2.0f * v2r - ic2r;
        bl[i] = v2l, br[i] = v2r;
        l[i] += v2l;
        r[i] += v2r;
    }
    cs.ic[0][0] = ic1l, cs.ic[0][1] = ic2l, cs.ic[1][0] = ic1r, cs.ic[1][1] = ic2r;
    // Sends from the filtered pair: the pan law's two sides add to about 1.4 at the centre.
    const float sd = 0.5f * in.delay_send, sr = 0.5f * in.reverb_send;
    for (int i = 0; i < n; ++i) {
        const float m = cs.bus[0][i] + cs.bus[1][i];
        dly_send_[static_cast<std::size_t>(i)] += m * sd;
        rev_send_[static_cast<std::size_t>(i)] += m * sr;
        cs.bus[0][i] = cs.bus[1][i] = 0.0f;
    }
}

// Each stage runs over the whole block before the next one starts: a stage keeps only its own
// state, so every sample comes out exactly as sample by sample, and each loop stays tight.
void Sequencer::render_buses(float* l, float* r, int n) {
    // Ping-pong delay: the send enters on the left, each side feeds the other through a gentle
    // low-pass so repeats darken.
    const float fb = song_.delay_feedback;
    float* dly_l = dly_l_.data();
    float* dly_r = dly_r_.data();
    float lp_l = dly_lp_l_, lp_r = dly_lp_r_;
    std::size_t w = dly_w_;
    for (int i = 0; i < n; ++i) {
        const float dl = dly_l[w], dr = dly_r[w];
        lp_l += 0.35f * (dl - lp_l);
        lp_r += 0.35f * (dr - lp_r);
        dly_l[w] = dly_send_[static_cast<std::size_t>(i)] + lp_r * fb;
        dly_r[w] = lp_l * fb;
        if (++w >= dly_len_) w = 0;
        l[i] += dl * song_.delay_gain;
        r[i] += dr * song_.delay_gain;
    }
    dly_lp_l_ = lp_l, dly_lp_r_ = lp_r, dly_w_ = w;

    // A small room: four damped combs a side and two allpasses, fed a high-passed send.
    float x[kChunk], side[2][kChunk];
    float hp = rev_hp_;
    for (int i = 0; i < n; ++i) {
        const float in = rev_send_[static_cast<std::size_t>(i)];
        hp += 0.026f * (in - hp);
        x[i] = (in - hp) * 0.25f;
        side[0][i] = side[1][i] = 0.0f;
    }
    rev_hp_ = hp;
    const float room_fb = 0.7f + 0.27f * song_.reverb_size;
    for (int c = 0; c < 8; ++c) {
        Comb& cb = combs_[static_cast<std::size_t>(c)];
        float* buf = cb.buf.data();
        const std::size_t size = cb.buf.size();
        std::size_t at = cb.i;
        float store = cb.store;
        float* out = side[c / 4];
        for (int i = 0; i < n; ++i) {
            const float o = buf[at];
            store = o * 0.7f + store * 0.3f;
            buf[at] = x[i] + store * room_fb;
            if (++at >= size) at = 0;
            out[i] += o;
        }
        cb.i = at, cb.store = store;
    }
    for (int a = 0; a < 4; ++a) {
        Comb& ap = allpass_[static_cast<std::size_t>(a)];
        float* buf = ap.buf.data();
        const std::size_t size = ap.buf.size();
        std::size_t at = ap.i;
        float* s = side[a / 2];
        for (int i = 0; i < n; ++i) {
            const float b = buf[at];
            buf[at] = s[i] + b * 0.5f;
            s[i] = b - s[i];
            if (++at >= size) at = 0;
        }
        ap.i = at;
    }

    // DC blocker, master gain and a soft ceiling.
    float xl = dc_xl_, yl = dc_yl_, xr = dc_xr_, yr = dc_yr_;
    for (int i = 0; i < n; ++i) {
        const float out_l = l[i] + side[0][i] * song_.reverb_gain;
        const float out_r = r[i] + side[1][i] * song_.reverb_gain;
        yl = out_l - xl + 0.9995f * yl;
        xl = out_l;
        yr = out_r - xr + 0.9995f * yr;
        xr = out_r;
        l[i] = soft(yl * song_.master);
        r[i] = soft(yr * song_.master);
    }
    dc_xl_ = xl, dc_yl_ = yl, dc_xr_ = xr, dc_yr_ = yr;
    std::fill(dly_send_.begin(), dly_send_.begin() + n, 0.0f);
    std::fill(rev_send_.begin(), rev_send_.begin() + n, 0.0f);
}

void Sequencer::render(float* left, float* right, int frames) {
    int done = 0;
    while (done < frames) {
        if (pos_ >= loop_samples_) {
            pos_ = 0;
            next_event_ = 0;
        }
        while (next_event_ < events_.size() && events_[next_event_].at <= pos_)
            trigger(events_[next_event_++]);
        std::int64_t until = loop_samples_ - pos_;
        if (next_event_ < events_.size()) until = std::min(until, events_[next_event_].at - pos_);
        // Chunks end on fixed positions of the loop, so the size of the blocks asked for never
        // changes what is heard.
        const int n = static_cast<int>(
            std::min<std::int64_t>({kChunk - pos_ % kChunk, frames - done, until}));
        float* l = left + done;
        float* r = right + done;
        std::fill(l, l + n, 0.0f);
        std::fill(r, r + n, 0.0f);
        if (pos_ % kChunk == 0) {
            duck_gain_ = 1.0f - 0.5f * duck_env_;
            duck_env_ *= duck_coef_;
        }
        for (Voice& v : voices_)
            if (v.active) render_voice(v, l, r, n);
        for (std::size_t c = 0; c < chan_.size(); ++c)
            if (chan_[c].shared) render_shared(chan_[c], song_.channels[c].inst, l, r, n);
        render_buses(l, r, n);
        pos_ += n;
        done += n;
    }
}

}  // namespace velkoran::music
