#pragma once
// laser: a beam from the ship's nose up the lane to the top of the screen for 5 s, with its looping
// hum. It breaks what it touches in the lane (the saboteador too, as the craft crosses it) and goes
// at once, sound and all, when the ship is lost.
#include "game/powerups/power_up.h"

namespace velkoran {

class Laser final : public PowerUp {
  public:
    std::string_view kind() const override { return "laser"; }
    void create(World& w) override;
    void step(World& w) override;
    // A laser that goes with its screen (the run left or restarted) takes its hum with it.
    void removed(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    static constexpr double kRideY = -16;  // the emitter sits on the ship's nose
    static constexpr double kHalfWidth = 16;
    static constexpr double kFlareY = -22;  // the ship's nose tip, above the laser's position

    double contlaser = 0;

  private:
    void end(World& w);
    // The beam reaches from the emitter to the top of the screen and no further: what it breaks
    // is what the player sees it break.
    void reach_to_top();
    bool humming_ = false;  // until its own end stops the hum
};

}  // namespace velkoran
