#include "game/game.h"

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/hazards/collisions.h"
#include "game/player/boton_acelerar.h"
#include "game/player/boton_disparo.h"
#include "game/player/disparo_nave.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"
#include "game/player/vk.h"
#include "game/powerups/collisions.h"

namespace velkoran {

namespace {
// The flight screen's action buttons sit in the two bottom corners, under the thumbs of a phone
// held in one hand or in both: accelerate on the left, fire on the right. At 1.25 times their
// 64 px art they are 80 px across, clear of the ship's row and of the bonus sign between them.
constexpr double kAccelerateX = 60, kFireX = 420, kButtonsY = 792;
}  // namespace

const ScreenMap& game_screens() {
    // The flight screen: the director first (it resets the run), then the ship, the touch
    // regions and the two action buttons. Until the menus exist it is also the first screen.
    static const ScreenMap map{{
        ScreenDef{
            "n1",
            {place<Dep>(0, 0), place<Ship>(240, kShipRow), place<Vk>(0, 0),
             place<BotonAcelerar>(kAccelerateX, kButtonsY), place<BotonDisparo>(kFireX, kButtonsY)},
            {}},
    }};
    return map;
}

void register_game(World& w) {
    // What breaks obstacles comes before the impact rule: an obstacle that reaches a power-up
    // and the ship in the same frame is broken, not felt.
    register_powerup_collisions(w);
    register_shot_collisions(w);
    register_hazard_collisions(w);
}

}  // namespace velkoran
