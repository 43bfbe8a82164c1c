#pragma once
// Stands in for the level pages `niveles` until they exist: a screen with one way back to the
// flight. After the last level it says so.
#include "core/entity.h"

namespace velkoran {

class NivelesStandIn final : public Entity {
  public:
    std::string_view kind() const override { return "niveles_stand_in"; }
    void create(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;
};

}  // namespace velkoran
