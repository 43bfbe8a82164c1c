#pragma once
// suma_de_puntos: the points summary of a finished run, text only: the run's points and the
// new banked total.
#include <string>

#include "game/flight/parked.h"

namespace velkoran {

class SumaDePuntos final : public Parked {
  public:
    std::string_view kind() const override { return "suma_de_puntos"; }
    void step(World& w) override;
    void draw(World& w, DrawList& out) override;

    // "You win: 340 pts\n\nTotal: 1840 pts"
    static std::string summary(double run_points, double total);

  private:
    // The banked points before this run, as the first step of the finish found them. The total
    // shown is these plus the run's points: on the frame a leaving button banks, the director
    // adds the run to the new stored sum once more, and the summary must not show it twice.
    double banked_before_ = 0;
    bool finished_ = false;
    // Drawing only: the summary as last written, and the numbers it was written for.
    std::string text_;
    double shown_run_ = 0, shown_total_ = 0;
    bool text_set_ = false;
};

}  // namespace velkoran
