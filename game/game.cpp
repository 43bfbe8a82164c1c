#include "game/game.h"

#include "core/world.h"
#include "game/economy/cajas.h"
#include "game/economy/inventario.h"
#include "game/economy/open_lootbox.h"
#include "game/economy/puntos.h"
#include "game/flight/dep.h"
#include "game/hazards/collisions.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"
#include "game/player/vk.h"

namespace velkoran {

namespace {

// --- The economy screens, laid out for a phone held in one hand: the way back at the bottom
// under the thumb, and the bottom 50 px left free for the ad banner.

// tienda: the points at the top, the four sale tiles two by two, the free box alone below.
// Creation order: Ship, Blaster, Button, Random, free.
constexpr double kShopRow1 = 176, kShopRow2 = 384, kShopRow3 = 592;
constexpr double kShopLeft = 120, kShopRight = 360;

ScreenDef tienda_screen() {
    return ScreenDef{"tienda",
                     {place<Cajas>(kShopRight, kShopRow1), place<Cajas>(kShopLeft, kShopRow2),
                      place<Cajas>(kShopRight, kShopRow2), place<Cajas>(kShopLeft, kShopRow1),
                      place<Cajas>(240, kShopRow3), place<Puntos>(24, 36)},
                     [](World& w) {
                         configure_sale_tiles(w, {2, 3, 4, 1, 5});
                     }};
}

// inventario1: the four box tiles two by two at the top, then a row of five slots per series,
// the page arrows under them. A slot's place on its page is its column.
constexpr double kInvTileRow1 = 128, kInvTileRow2 = 288;
constexpr double kSlotTop = 352, kSlotRowStep = 74;
constexpr double kSlotLeft = 52, kSlotColumnStep = 78;
constexpr double kArrowRow = 684;

ScreenDef inventario_screen() {
    ScreenDef s{"inventario1",
                {place<Cajas>(120, kInvTileRow1), place<Cajas>(360, kInvTileRow1),
                 place<Cajas>(120, kInvTileRow2), place<Cajas>(360, kInvTileRow2)},
                [](World& w) {
                    configure_open_tiles(w, {11, 12, 13, 14});
                    configure_inventory(w);
                }};
    for (std::size_t row = 0; row < kSlotRows.size(); ++row)
        for (int lugar : kSlotRows[row].lugares)
            s.placed.push_back(
                place<Inventario>(kSlotLeft + kSlotColumnStep * (lugar - 1),
                                  kSlotTop + kSlotRowStep * static_cast<double>(row)));
    s.placed.push_back(place<Inventario>(120, kArrowRow));
    s.placed.push_back(place<Inventario>(360, kArrowRow));
    return s;
}

// openlootbox: the box below the middle; the skin rises above it when it opens.
ScreenDef openlootbox_screen() {
    return ScreenDef{"openlootbox", {place<OpenLootbox>(240, 530)}, {}};
}

}  // namespace

const ScreenMap& game_screens() {
    // The flight screen: the director first (it resets the run), then the ship and the touch
    // regions. Until the menus exist it is also the first screen.
    static const ScreenMap map{{
        ScreenDef{"n1", {place<Dep>(0, 0), place<Ship>(240, kShipRow), place<Vk>(0, 0)}, {}},
        inventario_screen(),
        tienda_screen(),
        openlootbox_screen(),
    }};
    return map;
}

void register_game(World& w) {
    register_hazard_collisions(w);
}

}  // namespace velkoran
