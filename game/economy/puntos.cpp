#include "game/economy/puntos.h"

#include "core/world.h"
#include "game/economy/box_kinds.h"
#include "game/economy/bursts.h"

namespace velkoran {

void Puntos::create(World& w) {
    auto b = w.save.open();
    w.state.puntostotales = b.num("M", "Money", 0);
}

void Puntos::draw(World& w, DrawList& out) {
    TextStyle st;
    st.role = FontRole::Hud;
    st.color = kYellow;
    st.halign = HAlign::Left;
    st.valign = VAlign::Top;
    // Within the screen, as far from its right edge as the display stands from its left: a
    // longer number is drawn smaller, every digit of it.
    st.fit_width = static_cast<float>(kRoomWidth - 2 * x);
    out.add(TextCmd{"Points: " + whole_text(w.state.puntostotales), static_cast<float>(x),
                    static_cast<float>(y), st});
}

}  // namespace velkoran
