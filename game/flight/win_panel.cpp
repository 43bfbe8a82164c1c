#include "game/flight/win_panel.h"

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/flight/run_result.h"

namespace velkoran {

void WinPanel::create(World& w) {
    sprite.art = Art::WinPanel;
    sprite.frame = 0;
    sprite.anim_speed = 0;
    sprite.alpha = 0.6;
    depth = 1;
    w.state.silencio2 = 0;  // the sound toggle sets the chosen value again at its next step
}

void WinPanel::draw(World& w, DrawList& out) {
    draw_self(out);
    if (shown())
        if (const Dep* dep = w.first<Dep>())
            draw_finish_result(w, *dep, static_cast<float>(x), static_cast<float>(y), out);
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
