#pragma once
// flecha_izq: the left page arrow. It opens the next screen of the screen order; on the level
// pages that is the page of the previous five levels.
#include "core/entity.h"

namespace velkoran {

class FlechaIzq final : public Entity {
  public:
    std::string_view kind() const override { return "flecha_izq"; }
    void create(World& w) override;
    void tap(World& w) override;
};

}  // namespace velkoran
