#pragma once
// win: the end panel of a finished run, "You Win " under the first time limit, "You Lose "
// over it. Either way the finish was reached and the points are banked on leaving.
#include <string>

#include "game/flight/parked.h"

namespace velkoran {

class WinPanel final : public Parked {
  public:
    std::string_view kind() const override { return "win"; }
    void create(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    std::string texto;
};

}  // namespace velkoran
