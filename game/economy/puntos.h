#pragma once
#include <cstdint>
// puntos: the shop's points display. It loads the banked points into `puntostotales` when it
// is made and shows that shared field every frame, so a purchase shows at once.
#include "core/entity.h"

namespace velkoran {

class Puntos : public Entity {
  public:
    std::string_view kind() const override { return "puntos"; }
    void create(World& w) override;
    void draw(World& w, DrawList& out) override;

  private:
    // Drawing only: the points last shown, and when they last changed (a purchase pulses).
    double shown_ = 0;
    std::int64_t changed_frame_ = -1000;
    bool shown_set_ = false;
};

}  // namespace velkoran
