#pragma once
// boton_disparo: the fire button (and the Space key). It charges for 10 s of unpaused time,
// showing the charge in five steps, and then fires one shot straight up from the ship.
#include "core/entity.h"

namespace velkoran {

class BotonDisparo final : public Entity {
  public:
    std::string_view kind() const override { return "boton_disparo"; }
    void create(World& w) override;
    void tap(World& w) override;
    void step(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    static constexpr double kScale = 1.25;
    static constexpr int kDepth = -6;
    static constexpr double kShotOffsetY = -32;  // the shot starts just ahead of the ship's nose

    // How the button looks once the ship is gone.
    static constexpr Rgba kGoneTint{140, 140, 150, 255};
    static constexpr float kGoneAlpha = 0.45f;

    double contdisparo = 0;  // charge, seconds
    int lleno = 0;           // fully charged

  private:
    void fire(World& w);
};

}  // namespace velkoran
