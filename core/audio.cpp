#include "core/audio.h"

#include <algorithm>
#include <cmath>

namespace velkoran {

const SoundData* Audio::sound(std::string_view name) {
    auto it = cache_.find(name);
    if (it == cache_.end()) it = cache_.emplace(std::string(name), synthesize_sound(name)).first;
    return &it->second;
}

void Audio::play(std::string_view name, int priority, bool loop) {
    const SoundData* data = sound(name);
    notify(loop ? "loop" : "play", name);
    if (data->samples.empty()) return;  // nothing to hear; the call is still traced
    Voice v{std::string(name), data, 0, priority, loop, false, next_order_++};
    if (static_cast<int>(voices_.size()) < kMaxVoices) {
        voices_.push_back(std::move(v));
        return;
    }
    // Voices run out: replace the lowest-priority, oldest voice if the newcomer is at least
    // as important.
    auto victim = std::min_element(voices_.begin(), voices_.end(), [](auto& a, auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    if (victim->priority <= priority) *victim = std::move(v);
}

void Audio::stop(std::string_view name) {
    auto removed = std::erase_if(voices_, [&](const Voice& v) { return v.name == name; });
    if (removed) notify("stop", name);
}

void Audio::stop_all() {
    if (voices_.empty()) return;
    voices_.clear();
    notify("stop_all", "");
}

void Audio::pause(std::string_view name) {
    bool any = false;
    for (auto& v : voices_)
        if (v.name == name && !v.paused) v.paused = any = true;
    if (any) notify("pause", name);
}

void Audio::resume(std::string_view name) {
    bool any = false;
    for (auto& v : voices_)
        if (v.name == name && v.paused) {
            v.paused = false;
            any = true;
        }
    if (any) notify("resume", name);
}

bool Audio::is_playing(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](auto& v) { return v.name == name; });
}

bool Audio::is_paused(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](auto& v) { return v.name == name && v.paused; });
}

void Audio::advance_frame() {
    if (mixing_) std::fill(mix_.begin(), mix_.end(), 0.0f);
    for (auto& v : voices_) {
        if (v.paused) continue;
        const auto& s = v.data->samples;
        if (mixing_) {
            std::size_t pos = v.pos;
            for (int i = 0; i < kSamplesPerFrame; ++i) {
                if (pos >= s.size()) {
                    if (!v.loop) break;
                    pos = 0;
                }
                mix_[static_cast<std::size_t>(i)] += static_cast<float>(s[pos++]);
            }
        }
        v.pos += kSamplesPerFrame;
        if (v.loop) v.pos %= s.size();
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.pos >= v.data->samples.size(); });
    if (!mixing_) return;
    for (int i = 0; i < kSamplesPerFrame; ++i) {
        // Soft limit so several loud effects at once bend instead of wrapping.
        const float x = mix_[static_cast<std::size_t>(i)] * volume_ / 32768.0f;
        const float y = x / (1.0f + std::fabs(x) * 0.25f) * 1.25f;
        out_[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::clamp(y, -1.0f, 1.0f) * 32767.0f);
    }
}

}  // namespace velkoran
