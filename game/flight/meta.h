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
    // In sector IV the line is drawn as the station's docking gate: the journey arrives.
    void draw(World& w, DrawList& out) override;
};

}  // namespace velkoran
