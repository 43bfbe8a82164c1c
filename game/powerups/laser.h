#pragma once
// laser: a beam from the ship's nose up the lane to the top of the screen for 5 s, with its looping
// hum. It breaks what it touches in the lane (the saboteador too, as the craft crosses it) and goes
// at once, sound and all, when the ship is lost.
#include "game/powerups/power_up.h"

namespace velkoran {

class Audio;

class Laser final : public PowerUp {
  public:
    Laser() = default;
    Laser(const Laser&) = delete;
    Laser& operator=(const Laser&) = delete;
    // A laser that goes with its screen (the run left or restarted) takes its hum with it.
    ~Laser() override;

    std::string_view kind() const override { return "laser"; }
    void create(World& w) override;
    void step(World& w) override;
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
    // The world's mixer, which outlives every entity of the world; kept only for the stop when
    // the screen ends under a running laser, the one end that runs no handler of its own.
    Audio* audio_ = nullptr;
};

}  // namespace velkoran
