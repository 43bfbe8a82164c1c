#pragma once
// puntos: the shop's points display. It loads the banked points into `puntostotales` when it
// is made and shows that shared field every frame, so a purchase shows at once.
#include "core/entity.h"

namespace velkoran {

class Puntos : public Entity {
  public:
    std::string_view kind() const override { return "puntos"; }
    void create(World& w) override;
    void draw(World& w, DrawList& out) override;
};

}  // namespace velkoran
