#include "game/game.h"

#include "core/world.h"
#include "game/ads/banner.h"
#include "game/economy/economy_screens.h"
#include "game/flight/boton_p.h"
#include "game/flight/end_of_run.h"
#include "game/flight/flight_screen.h"
#include "game/flight/sector_sky.h"
#include "game/hazards/collisions.h"
#include "game/menus/boton_sonido.h"
#include "game/menus/boton_x.h"
#include "game/menus/closable_panel.h"
#include "game/menus/focus.h"
#include "game/menus/menu_screens.h"
#include "game/player/disparo_nave.h"
#include "game/powerups/collisions.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// The ad controller joins a screen last, after the backdrop has hidden the old banner.
ScreenDef with_ad_controller(ScreenDef s) {
    s.placed.push_back(place<Banner>(0, 0));
    return s;
}

// Every menu-type screen can be used with the keyboard or a pad.
ScreenMap with_focus(ScreenMap map) {
    for (ScreenDef& def : map.screens) {
        if (def.name == kFlightScreen) continue;
        def.setup = [setup = std::move(def.setup)](World& w) {
            if (setup) setup(w);
            ensure_focus(w);
        };
    }
    return map;
}

// A chosen mute holds from every screen's first frame: the creations that clear the flags have
// run, and the toggles set them again before the first tap.
ScreenMap with_mutes_kept(ScreenMap map) {
    for (ScreenDef& def : map.screens) {
        def.setup = [setup = std::move(def.setup)](World& w) {
            if (setup) setup(w);
            apply_sound_toggles(w);
        };
    }
    return map;
}

}  // namespace

const ScreenMap& game_screens() {
    // In the screen order; the game starts on the first. The level pages stand in falling
    // order, so a page's previous screen holds the next five levels. The box opening and the
    // closing scene are reached by name only.
    static const ScreenMap map = with_mutes_kept(with_focus(ScreenMap{{
        with_ad_controller(menu_screen()),
        with_ad_controller(inventory_screen()),
        with_ad_controller(shop_screen()),
        level_page_screen(4),
        level_page_screen(3),
        level_page_screen(2),
        level_page_screen(1),
        opciones_screen(),
        flight_screen(),
        opening_screen(),
        ending_screen(),
    }}));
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
    w.set_backdrop(draw_field_sky);
}

void on_focus_lost(World& w) {
    pause_on_focus_loss(w);
}

}  // namespace velkoran
