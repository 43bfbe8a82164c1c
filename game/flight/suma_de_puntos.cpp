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

void SumaDePuntos::draw(World& w, DrawList& out) {
    const Dep* dep = w.first<Dep>();
    const double avance = dep ? dep->puntos_avance : 0;
    TextStyle st;
    st.role = FontRole::Hud;
    st.halign = HAlign::Center;
    st.valign = VAlign::Top;
    out.add(TextCmd{summary(w.state.puntos + avance, w.state.puntostotales), static_cast<float>(x),
                    static_cast<float>(y), st});
}

}  // namespace velkoran
