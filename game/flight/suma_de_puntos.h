#pragma once
// suma_de_puntos: the points summary of a finished run, text only: the run's points and the
// new banked total.
#include <string>

#include "game/flight/parked.h"

namespace velkoran {

class SumaDePuntos final : public Parked {
  public:
    std::string_view kind() const override { return "suma_de_puntos"; }
    void draw(World& w, DrawList& out) override;

    // "You win: 340 pts\n\nTotal: 1840 pts"
    static std::string summary(double run_points, double total);
};

}  // namespace velkoran
