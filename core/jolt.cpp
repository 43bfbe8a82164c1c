#include "core/jolt.h"

#include <cmath>

namespace velkoran {

void Jolt::hit() {
    if (since_flash_ >= kFlashGap) {
        flash_left_ = kFlashFrames;
        since_flash_ = 0;
    }
    shake_left_ = kShakeFrames;
    buzz_now_ = true;
}

void Jolt::update() {
    if (flash_left_ > 0) --flash_left_;
    if (since_flash_ < kFlashGap) ++since_flash_;
    if (shake_left_ > 0) --shake_left_;
    buzz_now_ = false;
}

float Jolt::flash() const {
    return static_cast<float>(flash_left_) / kFlashFrames;
}

// A fading wobble on two unrelated periods, so the shake reads as a jolt and not as a sway. It
// is a function of the frames left alone: the same hit always shakes the same way.
float Jolt::shake_x() const {
    if (shake_left_ <= 0) return 0;
    const float left = static_cast<float>(shake_left_);
    return kShakePixels * (left / kShakeFrames) * std::sin(left * 2.3f);
}

float Jolt::shake_y() const {
    if (shake_left_ <= 0) return 0;
    const float left = static_cast<float>(shake_left_);
    return 0.7f * kShakePixels * (left / kShakeFrames) * std::cos(left * 3.1f);
}

}  // namespace velkoran
