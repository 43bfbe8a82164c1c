#pragma once
// Fixed 60 Hz logic on any display. The loop adds the real time that passed; the clock says
// how many whole frames to run now. After a stall (a dragged window, a busy machine) it drops
// the backlog and runs one frame, so a hitch never becomes a burst of fast-forward.

namespace velkoran {

class FrameClock {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxCatchUp = 4;  // more frames than this behind counts as a stall

    // Adds `elapsed` seconds and returns how many frames to run (0 to kMaxCatchUp).
    int advance(double elapsed);
    // Seconds until the next frame is due.
    double until_next() const { return kStep - acc_; }
    void reset() { acc_ = 0; }

  private:
    double acc_ = 0;
};

}  // namespace velkoran
