#pragma once
// flecha_der: the right page arrow. It opens the previous screen of the screen order; on the
// level pages that is the page of the next five levels.
#include "core/entity.h"

namespace velkoran {

class FlechaDer final : public Entity {
  public:
    std::string_view kind() const override { return "flecha_der"; }
    void create(World& w) override;
    void tap(World& w) override;
};

}  // namespace velkoran
