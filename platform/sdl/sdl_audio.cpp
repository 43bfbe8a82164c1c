/*
 * Moves the game's samples to the sound card through a ring buffer shared by two threads. The game
 * thread appends in queue() under the device lock, and SDL's audio thread takes them out in
 * fill(), during which SDL holds the same lock, so head_ and size_ need no other guard. Samples
 * travel in left-right pairs, so each batch queued must hold an even number.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>

namespace velkoran {
namespace {
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr std::size_t kFrame = kRate / 60 * kChannels;  // one game frame, interleaved
constexpr std::size_t kCapacity = kFrame * 8;
constexpr std::size_t kMaxQueued = kFrame * 5;  // beyond ~80 ms the oldest samples go
constexpr float kRamp = 1.0f / 96.0f;           // 2 ms in or out
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudio> a(new SdlAudio());
    // The ring must have its full size before the device starts, as both sides index it modulo
    // kCapacity.
    a->ring_.assign(kCapacity, 0);
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;  // 21 ms
    want.callback = &SdlAudio::callback;
    want.userdata = a.get();
    // Allowing no changes makes SDL convert for the hardware, so fill() can rely on 16-bit stereo.
    a->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (a->device_ == 0) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(a->device_, 0);
    return a;
}

SdlAudio::~SdlAudio() {
    // Closing stops the callback before ring_ is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::queue(const std::vector<std::int16_t>& samples) {
    SDL_LockAudioDevice(device_);
    for (std::int16_t s : samples) {
        ring_[(head_ + size_) % kCapacity] = s;
        if (size_ < kCapacity)
            ++size_;
        else
            head_ = (head_ + 1) % kCapacity;
    }
    if (size_ > kMaxQueued) {  // a burst of catch-up frames: keep the newest
        // Whole pairs go, so left and right don't swap: 11200 queued drops 3200 and leaves 8000.
        const std::size_t drop = (size_ - kMaxQueued) / kChannels * kChannels;
        head_ = (head_ + drop) % kCapacity;
        size_ -= drop;
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int len) {
    static_cast<SdlAudio*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                       static_cast<std::size_t>(len) / sizeof(std::int16_t));
}

// Runs on the device's thread, with the device locked.
void SdlAudio::fill(std::int16_t* out, std::size_t count) {
    for (std::size_t i = 0; i + 1 < count; i += kChannels) {
        if (size_ >= kChannels) {
            level_ = std::min(1.0f, level_ + kRamp);
            for (int c = 0; c < kChannels; ++c) {
                last_[c] = ring_[head_];
                head_ = (head_ + 1) % kCapacity;
                --size_;
                out[i + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(last_[c] * level_);
            }
        } else {
            // Dry: hold the last sample and fade it out.
            level_ = std::max(0.0f, level_ - kRamp);
            // After 48 dry pairs level_ has halved from 1 to 0.5, and returning sound climbs from
            // there without a jump in volume.
            for (int c = 0; c < kChannels; ++c)
                out[i + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(last_[c] * level_);
        }
    }
}

}  // namespace velkoran
