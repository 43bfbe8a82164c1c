#include "game/menus/boton_sonido.h"

#include "core/world.h"
#include "game/audio/music.h"
#include "game/menus/boton_musica.h"
#include "game/screen_names.h"

namespace velkoran {

const SoundToggle::Traits& BotonSonido::traits() const {
    static constexpr Traits kTraits{.icon = Art::ToggleSonido,
                                    .caption = "Sounds",
                                    .shown_x = kShownX,
                                    .shown_y = kShownY,
                                    .hidden_x = kHiddenX,
                                    .hidden_y = kHiddenY,
                                    .flag = &GameState::silencio2,
                                    .apply = &sound_toggle_step};
    return kTraits;
}

void apply_sound_toggles(World& w) {
    if (const BotonMusica* m = w.first<BotonMusica>())
        w.state.silencio = m->sprite.frame == 1 ? 1 : 0;
    if (const BotonSonido* s = w.first<BotonSonido>())
        w.state.silencio2 = s->sprite.frame == 1 ? 1 : 0;
}

bool options_uncovered(World& w) {
    return w.screen() == kOptionsScreen && w.state.credits == 0 && w.state.htp == 0;
}

void ensure_sound_toggles(World& w) {
    // Created where they will first be seen, so no frame shows them in a wrong place.
    const bool shown = options_uncovered(w);
    // Each toggle is checked separately, so one that already exists keeps its frame, and with it
    // the player's choice.
    if (!w.first<BotonMusica>()) {
        w.spawn<BotonMusica>(shown ? BotonMusica::kShownX : BotonMusica::kHiddenX,
                             shown ? BotonMusica::kShownY : BotonMusica::kHiddenY);
    }
    if (!w.first<BotonSonido>()) {
        w.spawn<BotonSonido>(shown ? BotonSonido::kShownX : BotonSonido::kHiddenX,
                             shown ? BotonSonido::kShownY : BotonSonido::kHiddenY);
    }
}

}  // namespace velkoran
