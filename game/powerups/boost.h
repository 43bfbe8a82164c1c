#pragma once
// boost: the flare that wraps the ship for 5 s. It triples the starting scroll speed (15) at
// once, breaks whatever it touches, and leaves the field at 10 when it ends, whatever the
// accelerate button shows.
#include "game/powerups/power_up.h"

namespace velkoran {

class Boost final : public PowerUp {
  public:
    std::string_view kind() const override { return "boost"; }
    void create(World& w) override;
    void step(World& w) override;
    void fields(FieldSink& f) const override;

    static constexpr double kRideY = -8;  // rides just below the ship's centre, round the hull

    double contboost = 0;
};

}  // namespace velkoran
