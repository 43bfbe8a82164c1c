#pragma once
// meteorito: a rock falling straight down a lane, 3 px per frame faster than the field. From
// level 10 on half of them have the dark v2 look, which the shot cannot break.
#include "game/hazards/impacto.h"

namespace velkoran {

class Meteorito : public Impacto {
  public:
    std::string_view kind() const override { return "meteorito"; }
    void create(World& w) override;
    void step(World& w) override;
    void fields(FieldSink& f) const override;

    int v2 = 0;  // 1: the v2 look (art frame 1)
};

}  // namespace velkoran
