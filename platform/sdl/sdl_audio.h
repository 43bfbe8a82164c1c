#pragma once
// The desktop's audio device: 48 kHz stereo with a buffer of about 21 ms. The mixer is the
// game's own; the frame loop hands each frame's samples over and the device's callback plays
// them from a short queue. When the loop runs late and the queue runs dry, the sound fades to
// silence and back instead of clicking; when frames pile up, the oldest are dropped so the
// sound never lags behind the picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velkoran {

class SdlAudio {
  public:
    // nullptr with *error set when no device can be opened (the game then runs silent).
    static std::unique_ptr<SdlAudio> open(std::string* error);
    ~SdlAudio();
    // Interleaved stereo samples, one frame's worth.
    void queue(const std::vector<std::int16_t>& samples);

  private:
    SdlAudio() = default;
    static void callback(void* self, std::uint8_t* stream, int len);
    void fill(std::int16_t* out, std::size_t count);

    std::uint32_t device_ = 0;
    std::vector<std::int16_t> ring_;  // interleaved
    std::size_t head_ = 0, size_ = 0;
    float level_ = 0.0f;  // 0 after a dry spell, ramps back to 1
    std::int16_t last_[2] = {0, 0};
};

}  // namespace velkoran
