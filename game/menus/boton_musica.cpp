#include "game/menus/boton_musica.h"

#include "game/audio/music.h"

namespace velkoran {

const SoundToggle::Traits& BotonMusica::traits() const {
    static constexpr Traits kTraits{.icon = Art::ToggleMusica,
                                    .caption = "Music",
                                    .shown_x = kShownX,
                                    .shown_y = kShownY,
                                    .hidden_x = kHiddenX,
                                    .hidden_y = kHiddenY,
                                    .flag = &GameState::silencio,
                                    .apply = &music_toggle_step};
    return kTraits;
}

}  // namespace velkoran
