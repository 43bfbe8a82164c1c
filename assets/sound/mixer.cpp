#include "assets/sound/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

#include "assets/music/sequencer.h"
#include "assets/music/song.h"

namespace velkoran {
namespace {

constexpr int kFadeSamples = 240;         // 5 ms: stops, pauses, steals and music starts
constexpr int kEffectAttackSamples = 48;  // 1 ms: effects keep their own sharp attacks
constexpr float kEffectGain = 0.8f;
constexpr float kMusicGain = 0.8f;
constexpr int kLookAhead = 48;  // the limiter sees a peak 1 ms before it plays
constexpr float kCeiling = 0.8f;

// std::lround for the samples (|v| within 32767), without a library call for each one: the
// whole part and the remainder, which for such values is exact. The same for every float in
// that range.
int round_half_away(float v) {
    const int whole = static_cast<int>(v);
    const float rest = v - static_cast<float>(whole);
    return whole + (rest >= 0.5f) - (rest <= -0.5f);
}

}  // namespace

// The effects, made once each: by the worker when one was started, else on first use.
struct Audio::Bank {
    std::vector<std::string_view> names = known_sounds();
    std::vector<SoundData> data = std::vector<SoundData>(names.size());
    std::unique_ptr<std::atomic<bool>[]> ready { new std::atomic<bool>[ names.size() ] };
    std::atomic<bool> quit{false};
    std::thread worker;

    Bank() {
        for (std::size_t i = 0; i < names.size(); ++i) ready[i].store(false);
    }
    ~Bank() {
        quit.store(true);
        if (worker.joinable()) worker.join();
    }
    int index(std::string_view name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }
    // The samples when they are ready; made here unless the worker is on it.
    const SoundData* get(int i) {
        const auto k = static_cast<std::size_t>(i);
        if (ready[k].load(std::memory_order_acquire)) return &data[k];
        if (worker.joinable()) return nullptr;
        data[k] = synthesize_sound(names[k]);
        ready[k].store(true, std::memory_order_release);
        return &data[k];
    }
    void start() {
        if (worker.joinable()) return;
        try {
            worker = std::thread([this] {
                music::find_song("");  // the tracks' data, built once, off the frame loop too
                for (std::size_t i = 0; i < names.size() && !quit.load(); ++i) {
                    if (ready[i].load(std::memory_order_acquire)) continue;
                    data[i] = synthesize_sound(names[i]);
                    ready[i].store(true, std::memory_order_release);
                }
            });
        } catch (const std::system_error&) {
            // No threads here: effects are made on first use instead.
        }
    }
};

Audio::Audio()
    : bank_(std::make_unique<Bank>()),
      mix_l_(kSamplesPerFrame),
      mix_r_(kSamplesPerFrame),
      tmp_l_(kSamplesPerFrame),
      tmp_r_(kSamplesPerFrame),
      look_(kLookAhead * kChannels) {}
Audio::~Audio() = default;
Audio::Audio(Audio&&) noexcept = default;
Audio& Audio::operator=(Audio&&) noexcept = default;

void Audio::prepare_in_background() {
    bank_->start();
}

bool Audio::prepare_next_effect() {
    if (bank_->worker.joinable()) return false;
    for (std::size_t i = 0; i < bank_->names.size(); ++i)
        if (!bank_->ready[i].load(std::memory_order_acquire)) {
            bank_->get(static_cast<int>(i));
            return true;
        }
    return false;
}

bool Audio::effects_ready() const {
    for (std::size_t i = 0; i < bank_->names.size(); ++i)
        if (!bank_->ready[i].load(std::memory_order_acquire)) return false;
    return true;
}

void Audio::play(std::string_view name, int priority, bool loop) {
    if (tap_) tap_(loop ? "loop" : "play", name, priority);
    Voice v;
    if (const music::Song* song = music::find_song(name)) {
        v.length = song->loop_samples(kSampleRate);
        if (mixing_) v.seq = std::make_unique<music::Sequencer>(*song, kSampleRate);
    } else {
        v.effect = bank_->index(name);
        v.length = static_cast<std::int64_t>(sound_length(name));
    }
    notify(loop ? "loop" : "play", name);
    if (v.length <= 0) return;  // nothing to hear; the call is still traced
    v.name = std::string(name);
    v.priority = priority;
    v.loop = loop;
    v.order = next_order_++;
    if (static_cast<int>(voices_.size()) < kMaxVoices) {
        voices_.push_back(std::move(v));
        return;
    }
    // Voices run out: replace the lowest-priority, oldest voice if the newcomer is at least
    // as important. The old one fades out rather than stopping dead.
    auto victim = std::min_element(voices_.begin(), voices_.end(), [](auto& a, auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    if (victim->priority > priority) return;
    retire(std::move(*victim));
    *victim = std::move(v);
}

void Audio::retire(Voice&& v) {
    if (!mixing_ || v.gain <= 0.0f) return;
    v.fading = true;
    tails_.push_back(std::move(v));
}

void Audio::stop(std::string_view name) {
    if (tap_) tap_("stop", name, 0);
    bool any = false;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->name == name) {
            retire(std::move(*it));
            it = voices_.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    if (any) notify("stop", name);
}

void Audio::stop_all() {
    if (tap_) tap_("stop_all", "", 0);
    if (voices_.empty()) return;
    for (Voice& v : voices_) retire(std::move(v));
    voices_.clear();
    notify("stop_all", "");
}

void Audio::pause(std::string_view name) {
    if (tap_) tap_("pause", name, 0);
    bool any = false;
    for (auto& v : voices_)
        if (v.name == name && !v.paused) v.paused = any = true;
    if (any) notify("pause", name);
}

void Audio::resume(std::string_view name) {
    if (tap_) tap_("resume", name, 0);
    bool any = false;
    for (auto& v : voices_)
        if (v.name == name && v.paused) {
            v.paused = false;
            any = true;
        }
    if (any) notify("resume", name);
}

std::vector<std::string> Audio::unpaused() const {
    std::vector<std::string> out;
    for (const auto& v : voices_)
        if (!v.paused && std::find(out.begin(), out.end(), v.name) == out.end())
            out.push_back(v.name);
    return out;
}

bool Audio::is_playing(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](auto& v) { return v.name == name; });
}

bool Audio::is_paused(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](auto& v) { return v.name == name && v.paused; });
}

std::int64_t Audio::position(std::string_view name) const {
    for (const Voice& v : voices_)
        if (v.name == name) return v.pos;
    return -1;
}

// Renders n samples of a voice, ramping its level toward target, into the mix.
void Audio::mix_voice(Voice& v, float target, int n) {
    float* l = tmp_l_.data();
    float* r = tmp_r_.data();
    float gain = 1.0f;
    if (v.seq) {
        v.seq->render(l, r, n);
        gain = kMusicGain;
    } else {
        static const std::vector<std::int16_t> kNothing;
        const SoundData* d = v.effect >= 0 ? bank_->get(v.effect) : nullptr;
        const std::vector<std::int16_t>& s = d ? d->samples : kNothing;
        const auto size = static_cast<std::int64_t>(s.size());
        for (int i = 0; i < n; ++i) {
            if (v.loop && size > 0 && v.read >= size) v.read -= size;
            const float x = v.read < size ? s[static_cast<std::size_t>(v.read)] / 32768.0f : 0.0f;
            ++v.read;
            l[i] = r[i] = x;
        }
        gain = kEffectGain * 0.7071f;
    }
    const float up = 1.0f / (v.seq ? kFadeSamples : kEffectAttackSamples);
    const float down = 1.0f / kFadeSamples;
    float g = v.gain;
    float* ml = mix_l_.data();
    float* mr = mix_r_.data();
    int i = 0;
    for (; i < n && g != target; ++i) {  // the ramp
        if (g < target)
            g = std::min(target, g + up);
        else
            g = std::max(target, g - down);
        ml[i] += l[i] * g * gain;
        mr[i] += r[i] * g * gain;
    }
    for (; i < n; ++i) {  // at its level, most of the time
        ml[i] += l[i] * g * gain;
        mr[i] += r[i] * g * gain;
    }
    v.gain = g;
}

bool Audio::replay(std::string_view op, std::string_view name, int priority) {
    if (op == "play" || op == "loop")
        play(name, priority, op == "loop");
    else if (op == "stop")
        stop(name);
    else if (op == "stop_all")
        stop_all();
    else if (op == "pause")
        pause(name);
    else if (op == "resume")
        resume(name);
    else if (op == "frame")
        advance_frame();
    else
        return false;
    return true;
}

void Audio::advance_frame() {
    if (tap_) tap_("frame", "", 0);
    if (mixing_) {
        std::fill(mix_l_.begin(), mix_l_.end(), 0.0f);
        std::fill(mix_r_.begin(), mix_r_.end(), 0.0f);
    }
    for (auto& v : voices_) {
        if (mixing_) {
            if (!v.paused)
                mix_voice(v, 1.0f, kSamplesPerFrame);
            else if (v.gain > 0.0f)
                mix_voice(v, 0.0f, kFadeSamples);  // fades, then holds
        }
        if (v.paused) continue;
        v.pos += kSamplesPerFrame;
        if (v.loop) v.pos %= v.length;
    }
    for (auto& t : tails_) mix_voice(t, 0.0f, kFadeSamples);
    tails_.clear();
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->loop && it->pos >= it->length) {
            if (it->seq) retire(std::move(*it));  // a track played once ends on a fade
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    if (!mixing_) return;

    // Look-ahead limiter: the level follows the peaks 1 ms early and comes back over 150 ms;
    // a soft knee above 0.9 takes whatever slips through.
    const float attack = 0.04f;
    const float release = 1.0f - std::exp(-1.0f / (0.15f * kSampleRate));
    for (int i = 0; i < kSamplesPerFrame; ++i) {
        const auto si = static_cast<std::size_t>(i);
        const float peak = std::max(std::fabs(mix_l_[si]), std::fabs(mix_r_[si]));
        limit_env_ += (peak - limit_env_) * (peak > limit_env_ ? attack : release);
        const float gain = limit_env_ > kCeiling ? kCeiling / limit_env_ : 1.0f;
        float out[2] = {look_[look_i_] * gain, look_[look_i_ + 1] * gain};
        look_[look_i_] = mix_l_[si];
        look_[look_i_ + 1] = mix_r_[si];
        look_i_ += 2;
        if (look_i_ >= look_.size()) look_i_ = 0;
        for (int c = 0; c < 2; ++c) {
            float x = out[c];
            const float a = std::fabs(x);
            if (a > 0.9f) x = std::copysign(0.9f + 0.1f * std::tanh((a - 0.9f) * 10.0f), x);
            out_[si * 2 + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(round_half_away(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        }
    }
}

}  // namespace velkoran
