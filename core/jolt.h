#pragma once
// How a hit is felt: the hit thing's flash, the field's shake and a short buzz of the phone or
// the gamepad. Like the particles it decorates a moment and never touches game state: nothing
// here is traced, dumped or read by a rule.
#include <cstdint>

namespace velkoran {

class Jolt {
  public:
    // The flash lasts a fifth of a second and a new one waits until a third of a second has
    // passed since the last began, so even hits in a row flash at most three times a second.
    static constexpr int kFlashFrames = 12;
    static constexpr int kFlashGap = 21;
    static constexpr int kShakeFrames = 15;  // a quarter of a second
    static constexpr float kShakePixels = 5;
    static constexpr int kBuzzMs = 120;

    // A hit: a flash (unless one began too recently), a shake, a buzz.
    void hit();
    // One frame on.
    void update();
    void clear() { *this = Jolt{}; }

    // 1 as the flash begins, falling to 0 when it is over.
    float flash() const;
    // The field's offset in logical pixels this frame (0, 0 at rest).
    float shake_x() const;
    float shake_y() const;
    // The length of a buzz that began this frame, 0 when none did.
    int buzz_ms() const { return buzz_now_ ? kBuzzMs : 0; }

  private:
    int flash_left_ = 0;
    int since_flash_ = kFlashGap;
    int shake_left_ = 0;
    bool buzz_now_ = false;
};

}  // namespace velkoran
