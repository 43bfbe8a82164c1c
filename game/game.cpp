#include "game/game.h"

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/hazards/collisions.h"
#include "game/menus/boton_x.h"
#include "game/menus/closable_panel.h"
#include "game/menus/menu_screens.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"
#include "game/player/vk.h"

namespace velkoran {

const ScreenMap& game_screens() {
    // In the screen order; the game starts on the first. The level pages stand in falling
    // order, so a page's previous screen holds the next five levels. The box opening is reached
    // by name only. The flight screen: the director first (it resets the run), then the ship
    // and the touch regions.
    static const ScreenMap map{{
        menu_screen(),
        inventario_screen(),
        tienda_screen(),
        level_page_screen(4),
        level_page_screen(3),
        level_page_screen(2),
        level_page_screen(1),
        opciones_screen(),
        ScreenDef{"n1", {place<Dep>(0, 0), place<Ship>(240, kShipRow), place<Vk>(0, 0)}, {}},
        openlootbox_screen(),
    }};
    return map;
}

void register_game(World& w) {
    register_hazard_collisions(w);
    w.on_collision<BotonX, ClosablePanel>(close_panel_under);
}

}  // namespace velkoran
