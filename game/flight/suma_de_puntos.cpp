#include "game/flight/suma_de_puntos.h"

#include <cmath>
#include <cstdio>

#include "core/world.h"
#include "game/flight/dep.h"

namespace velkoran {

namespace {
std::string whole(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::trunc(v));
    return buf;
}
}  // namespace

std::string SumaDePuntos::summary(double run_points, double total) {
    return "You win: " + whole(run_points) + " pts\n\nTotal: " + whole(total) + " pts";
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
    banked_before_ = w.state.puntostotales - run_points(w);
}

void SumaDePuntos::draw(World& w, DrawList& out) {
    const double run = run_points(w);
    const double total = finished_ ? banked_before_ + run : w.state.puntostotales;
    TextStyle st;
    st.role = FontRole::Hud;
    st.halign = HAlign::Center;
    st.valign = VAlign::Top;
    out.add(TextCmd{summary(run, total), static_cast<float>(x), static_cast<float>(y), st});
}

}  // namespace velkoran
