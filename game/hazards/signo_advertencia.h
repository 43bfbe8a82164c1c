#pragma once
// signo_advertencia: a blinking warning sign where a shooting star is about to come through,
// shown for one second of play.
#include "core/entity.h"
#include "game/flight/field_depths.h"

namespace velkoran {

class SignoAdvertencia final : public Entity {
  public:
    std::string_view kind() const override { return "signo_advertencia"; }
    void create(World& w) override;
    void step(World& w) override;
    void fields(FieldSink& f) const override;

    static constexpr int kDepth = field_depth::kWarnings;  // over the hazards, under the debris

    double contaviso = 0;  // seconds shown
};

}  // namespace velkoran
