#include "game/flight/flight_screen.h"

#include "core/world.h"
#include "game/flight/boton_p.h"
#include "game/flight/dep.h"
#include "game/flight/ending.h"
#include "game/flight/pause_panel.h"
#include "game/flight/suma_de_puntos.h"
#include "game/flight/win_panel.h"
#include "game/player/boton_acelerar.h"
#include "game/player/boton_disparo.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"
#include "game/player/vk.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// An item of the flight screen that waits off-screen at `park_at` screen widths.
template <typename T>
Placement place_parked(double x, double y, int park_at) {
    return Placement{[x, park_at] {
                         auto e = make_entity<T>();
                         e->home_x = x;
                         e->park_at = park_at;
                         return e;
                     },
                     x, y};
}

Placement place_button(double x, double y, BotonP::Role role, int park_at) {
    return Placement{[x, role, park_at] {
                         auto b = make_entity<BotonP>();
                         b->role = role;
                         b->home_x = x;
                         b->park_at = park_at;
                         return b;
                     },
                     x, y};
}

// The flight screen's own layout. The pause button sits in the top right corner, under the
// thumb and clear of the lane touch regions; the pause panel is a banner under the HUD, the end
// panel a card round the three-diamond message, and the leaving buttons a row under it, above
// the ship.
// Buttons are placed by their left edge (their art's origin), centred on x 120, 240 and 360.
constexpr double kPauseButtonX = 400, kPauseButtonY = 46;
constexpr double kPausePanelY = 100;
constexpr double kWinPanelY = 244;
constexpr double kSummaryY = 432;
constexpr double kButtonRowY = 610;
// The action buttons sit in the two bottom corners, under the thumbs of a phone held in one
// hand or in both: accelerate on the left, fire on the right. At 1.25 times their 64 px art
// they are 80 px across, clear of the ship's row and of the bonus sign between them.
constexpr double kAccelerateX = 60, kFireX = 420, kActionButtonsY = 792;

void flight_setup(World& w) {
    for (BotonP* b : w.all<BotonP>()) {
        if (b->role == BotonP::Role::Restart) b->sprite.frame = 3;
        if (b->role == BotonP::Role::LevelList) b->sprite.frame = 2;
        if (b->role == BotonP::Role::NextLevel) b->sprite.frame = 4;
    }
    for (PausePanel* p : w.all<PausePanel>()) {
        p->texto = "PAUSE";
        p->nivel_activo = 1;
    }
}

}  // namespace

// The director first (it resets the run), then the ship, the touch regions and the two action
// buttons, then the parked items and last the four buttons, whose creation parks the items.
ScreenDef flight_screen() {
    return ScreenDef{kFlightScreen,
                     {
                         place<Dep>(0, 0),
                         place<Ship>(240, kShipRow),
                         place<Vk>(0, 0),
                         place<BotonAcelerar>(kAccelerateX, kActionButtonsY),
                         place<BotonDisparo>(kFireX, kActionButtonsY),
                         place_parked<PausePanel>(240, kPausePanelY, kParkPausePanel),
                         place_parked<WinPanel>(240, kWinPanelY, kParkWinPanel),
                         place_parked<SumaDePuntos>(240, kSummaryY, kParkSummary),
                         place_button(84, kButtonRowY, BotonP::Role::LevelList, kParkLevelList),
                         place_button(204, kButtonRowY, BotonP::Role::NextLevel, kParkNextLevel),
                         place_button(324, kButtonRowY, BotonP::Role::Restart, kParkRestart),
                         place_button(kPauseButtonX, kPauseButtonY, BotonP::Role::Pause, 0),
                     },
                     flight_setup};
}

ScreenDef ending_screen() {
    return ScreenDef{kEndingScreen, {place<Fin>(0, 0)}, {}};
}

}  // namespace velkoran
