#pragma once
// boton_musica: the music toggle. It sets `silencio` from its frame (0 on, 1 muted), pausing
// the menu track while music is muted.
#include "game/menus/sound_toggle.h"

namespace velkoran {

class BotonMusica final : public SoundToggle {
  public:
    std::string_view kind() const override { return "boton_musica"; }

    static constexpr double kShownX = 160, kShownY = 416;
    static constexpr double kHiddenX = 600, kHiddenY = 1100;

  private:
    const Traits& traits() const override;
};

}  // namespace velkoran
