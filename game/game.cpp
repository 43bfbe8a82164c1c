#include "game/game.h"

#include "core/world.h"
#include "game/economy/economy_screens.h"
#include "game/flight/boton_p.h"
#include "game/flight/end_of_run.h"
#include "game/flight/flight_screen.h"
#include "game/hazards/collisions.h"
#include "game/menus/boton_x.h"
#include "game/menus/closable_panel.h"
#include "game/menus/menu_screens.h"
#include "game/player/disparo_nave.h"
#include "game/powerups/collisions.h"

namespace velkoran {

const ScreenMap& game_screens() {
    // In the screen order; the game starts on the first. The level pages stand in falling
    // order, so a page's previous screen holds the next five levels. The box opening is reached
    // by name only.
    static const ScreenMap map{{
        menu_screen(),
        inventory_screen(),
        shop_screen(),
        level_page_screen(4),
        level_page_screen(3),
        level_page_screen(2),
        level_page_screen(1),
        opciones_screen(),
        flight_screen(),
        opening_screen(),
    }};
    return map;
}

void register_game(World& w) {
    // What breaks obstacles comes before the impact rule: an obstacle that reaches a power-up
    // and the ship in the same frame is broken, not felt.
    register_powerup_collisions(w);
    register_shot_collisions(w);
    register_hazard_collisions(w);
    register_flight_collisions(w);
    w.on_collision<BotonX, ClosablePanel>(close_panel_under);
}

void on_focus_lost(World& w) {
    pause_on_focus_loss(w);
}

}  // namespace velkoran
