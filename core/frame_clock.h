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
    // Seconds until the next frame is due, as of the moment of the last advance().
    double until_next() const { return kStep - acc_; }
    // How long to sleep now, when `spent` seconds have passed since the last advance() (the
    // frames it asked for, and their present): the next frame is due at the same moment
    // however long the present took, so a slow present never stretches the interval.
    double wait_after(double spent) const {
        const double w = until_next() - spent;
        return w > 0 ? w : 0;
    }
    void reset() { acc_ = 0; }

  private:
    double acc_ = 0;
};

}  // namespace velkoran
