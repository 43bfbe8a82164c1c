#include "game/flight/win_panel.h"

#include "core/world.h"

namespace velkoran {

void WinPanel::create(World& w) {
    sprite.art = Art::WinPanel;
    sprite.frame = 0;
    sprite.anim_speed = 0;
    sprite.alpha = 0.6;
    depth = 1;
    w.state.silencio2 = 0;  // the sound toggle sets the chosen value again at its next step
}

void WinPanel::draw(World&, DrawList& out) {
    draw_self(out);
    TextStyle st;
    st.role = FontRole::MenuButton;
    st.halign = HAlign::Center;
    st.valign = VAlign::Middle;
    out.add(TextCmd{texto, static_cast<float>(x), static_cast<float>(y), st});
}

void WinPanel::fields(FieldSink& f) const {
    f.text("texto", texto);
}

}  // namespace velkoran
