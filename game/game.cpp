#include "game/game.h"

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/hazards/collisions.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"
#include "game/player/vk.h"

namespace velkoran {

const ScreenMap& game_screens() {
    // The flight screen: the director first (it resets the run), then the ship and the touch
    // regions. Until the menus exist it is also the first screen.
    static const ScreenMap map{{
        ScreenDef{"n1", {place<Dep>(0, 0), place<Ship>(240, kShipRow), place<Vk>(0, 0)}, {}},
    }};
    return map;
}

void register_game(World& w) {
    register_hazard_collisions(w);
}

}  // namespace velkoran
