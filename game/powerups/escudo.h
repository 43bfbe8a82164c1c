#pragma once
// escudo: the shield bubble round the ship for 5 s. Whatever reaches the bubble breaks on it
// before it can touch the hull. Once the ship is lost it stays where the ship was.
#include "game/powerups/power_up.h"

namespace velkoran {

class Escudo final : public PowerUp {
  public:
    std::string_view kind() const override { return "escudo"; }
    void create(World& w) override;
    void step(World& w) override;
    void fields(FieldSink& f) const override;

    double contesc = 0;
};

}  // namespace velkoran
