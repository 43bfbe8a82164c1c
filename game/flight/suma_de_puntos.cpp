#include "game/flight/suma_de_puntos.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/flight/hud.h"

namespace velkoran {

// Cuts fractions off instead of rounding: 340.9 reads 340.
std::string SumaDePuntos::summary(double run_points, double total) {
    return "You win: " + whole_number(std::trunc(run_points)) +
           " pts\n\nTotal: " + whole_number(std::trunc(total)) + " pts";
}

namespace {
double run_points(World& w) {
    const Dep* dep = w.first<Dep>();
    return w.state.puntos + (dep ? dep->puntos_avance : 0);
}
}  // namespace

void SumaDePuntos::step(World& w) {
    // The director, placed first, has just worked out the total of the finish's first frame.
    if (finished_ || w.state.ganador != 1) return;
    finished_ = true;
    // With a total of 1840 and a run of 340 this keeps 1500, and draw shows 1500 + 340.
    banked_before_ = w.state.puntostotales - run_points(w);
}

void SumaDePuntos::draw(World& w, DrawList& out) {
    const double run = run_points(w);
    const double total = finished_ ? banked_before_ + run : w.state.puntostotales;
    TextStyle st;
    st.role = FontRole::Hud;
    st.halign = HAlign::Center;
    st.valign = VAlign::Top;
    // Every digit, drawn smaller when the totals grow wider than the screen.
    st.fit_width = static_cast<float>(2 * (std::min(x, kRoomWidth - x) - 8));
    // Written again only when a number changes.
    if (!text_set_ || !same_number(run, shown_run_) || !same_number(total, shown_total_)) {
        text_set_ = true;
        shown_run_ = run;
        shown_total_ = total;
        text_ = summary(run, total);
    }
    out.add(TextCmd{text_, static_cast<float>(x), static_cast<float>(y), st});
}

}  // namespace velkoran
