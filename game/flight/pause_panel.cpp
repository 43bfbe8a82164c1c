#include "game/flight/pause_panel.h"

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/flight/run_result.h"

namespace velkoran {

void PausePanel::create(World& w) {
    sprite.art = Art::PausePanel;
    sprite.frame = 0;
    sprite.anim_speed = 0;
    sprite.alpha = 0.6;  // and so it stays after the text becomes "Game Over"
    depth = 1;
    w.state.silencio2 = 0;  // the sound toggle sets the chosen value again at its next step
}

void PausePanel::draw(World& w, DrawList& out) {
    draw_self(out);
    TextStyle st;
    st.role = FontRole::MenuButton;
    st.halign = HAlign::Center;
    st.valign = VAlign::Middle;
    if (nivel_activo == 1)
        out.add(TextCmd{"Level " + std::to_string(w.state.nivel), static_cast<float>(x),
                        static_cast<float>(y), st});
    out.add(TextCmd{texto, static_cast<float>(x), static_cast<float>(y + kTextDrop), st});
    if (shown() && texto == "Game Over")
        if (const Dep* dep = w.first<Dep>())
            draw_lost_result(w, *dep, static_cast<float>(x), static_cast<float>(y), out);
}

void PausePanel::fields(FieldSink& f) const {
    f.text("texto", texto);
    f.num("nivel_activo", nivel_activo);
}

}  // namespace velkoran
