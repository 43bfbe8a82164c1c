#pragma once
// boton_sonido: the sound-effects toggle. It sets `silencio2` from its frame (0 on, 1 muted).
#include "game/menus/sound_toggle.h"

namespace velkoran {

class World;

class BotonSonido final : public SoundToggle {
  public:
    std::string_view kind() const override { return "boton_sonido"; }

    static constexpr double kShownX = 320, kShownY = 416;
    static constexpr double kHiddenX = 600, kHiddenY = 1500;

  private:
    const Traits& traits() const override;
};

// Creates the two toggles unless they exist already: the main menu and the options screen call
// it when they are entered, so there is always exactly one of each from the first menu on.
void ensure_sound_toggles(World& w);

// Sets both mute flags from the toggles' frames at once, as their next steps would. Every
// screen's setup ends with it: the menu buttons, the panels and the level director clear
// `silencio2` (and the director `silencio`) at their creation, and a tap in the screen's
// first frame comes before the toggles' steps. Without toggles the flags stay as they are.
void apply_sound_toggles(World& w);

// The options screen with both reading panels closed: where the toggles and the panel
// buttons show.
bool options_uncovered(World& w);

}  // namespace velkoran
