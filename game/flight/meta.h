#pragma once
// meta: the finish line. It spans the whole field, so the ship reaches it from any lane, and
// comes down with the scroll like everything else the field carries.
#include "core/entity.h"

namespace velkoran {

class Meta final : public Entity {
  public:
    std::string_view kind() const override { return "meta"; }
    void create(World& w) override;
    void step(World& w) override;
};

}  // namespace velkoran
