#include "core/frame_clock.h"

namespace velkoran {

int FrameClock::advance(double elapsed) {
    if (elapsed < 0) elapsed = 0;
    acc_ += elapsed;
    if (acc_ > kStep * (kMaxCatchUp + 1)) {  // a stall: drop what we missed
        acc_ = 0;
        return 1;
    }
    int n = 0;
    // A hair of slack so a 60 Hz display whose intervals jitter around 16.67 ms runs one frame
    // per refresh instead of alternating 0 and 2.
    while (acc_ + 0.0005 >= kStep && n < kMaxCatchUp) {
        acc_ -= kStep;
        ++n;
    }
    if (acc_ < 0) acc_ = 0;
    return n;
}

}  // namespace velkoran
