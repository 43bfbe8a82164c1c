#pragma once
// The desktop's audio device. The mixer is the game's own; this only hands each frame's
// samples to the device, keeping the queue short so sound stays in step with the picture.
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
    void queue(const std::vector<std::int16_t>& samples);

  private:
    SdlAudio() = default;
    std::uint32_t device_ = 0;
};

}  // namespace velkoran
