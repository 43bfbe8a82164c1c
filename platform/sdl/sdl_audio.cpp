#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

namespace velkoran {
namespace {
constexpr int kRate = 48000;
constexpr std::uint32_t kFrameBytes = kRate / 60 * sizeof(std::int16_t);
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    std::unique_ptr<SdlAudio> a(new SdlAudio());
    a->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (a->device_ == 0) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A little silence up front so the first frames never run dry.
    std::vector<std::int16_t> silence(kRate / 60 * 3);
    SDL_QueueAudio(a->device_, silence.data(), static_cast<std::uint32_t>(silence.size() * 2));
    SDL_PauseAudioDevice(a->device_, 0);
    return a;
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::queue(const std::vector<std::int16_t>& samples) {
    // After a stall the queue may have grown: drop it rather than let the sound lag behind.
    if (SDL_GetQueuedAudioSize(device_) > kFrameBytes * 6) SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples.data(), static_cast<std::uint32_t>(samples.size() * 2));
}

}  // namespace velkoran
