#include "game/economy/economy_screens.h"

#include "core/world.h"
#include "game/economy/cajas.h"
#include "game/economy/inventario.h"
#include "game/economy/open_lootbox.h"
#include "game/economy/puntos.h"
#include "game/menus/boton_menu.h"
#include "game/menus/dep_m.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// --- The economy screens, laid out for a phone held in one hand: "Back" at the foot under the
// thumb, as on the menus, and the bottom 50 px left free for the ad banner.
constexpr double kEconomyBackY = 768;

// The "Back" button that the screen's setup names.
void name_back_button(World& w) {
    for (BotonMenu* b : w.all<BotonMenu>()) {
        b->texto = "Back";
        b->sprite.frame = BotonMenu::kFrameRed;
    }
}

}  // namespace

// tienda: the points at the top, the four sale tiles two by two, the free box alone below.
// Creation order: Ship, Blaster, Button, Random, free.
constexpr double kShopRow1 = 176, kShopRow2 = 384, kShopRow3 = 592;
constexpr double kShopLeft = 120, kShopRight = 360;

ScreenDef shop_screen() {
    return ScreenDef{
        kShopScreen,
        {place<DepM>(0, 0), place<Cajas>(kShopRight, kShopRow1), place<Cajas>(kShopLeft, kShopRow2),
         place<Cajas>(kShopRight, kShopRow2), place<Cajas>(kShopLeft, kShopRow1),
         place<Cajas>(240, kShopRow3), place<Puntos>(24, 36), place<BotonMenu>(240, kEconomyBackY)},
        [](World& w) {
            configure_sale_tiles(w, {2, 3, 4, 1, 5});
            name_back_button(w);
        }};
}

// inventario1: the title, the four box tiles two by two under it, then a row of five slots per
// series, the page arrows under them. A slot's place on its page is its column.
constexpr double kInvTileRow1 = 156, kInvTileRow2 = 316;
constexpr double kSlotTop = 380, kSlotRowStep = 70;
constexpr double kSlotLeft = 52, kSlotColumnStep = 78;
constexpr double kArrowRow = 700;

ScreenDef inventory_screen() {
    ScreenDef s{
        kInventoryScreen,
        {place<DepM>(0, 0), place<Cajas>(120, kInvTileRow1), place<Cajas>(360, kInvTileRow1),
         place<Cajas>(120, kInvTileRow2), place<Cajas>(360, kInvTileRow2)},
        [](World& w) {
            configure_open_tiles(w, {11, 12, 13, 14});
            configure_inventory(w);
            name_back_button(w);
        }};
    for (std::size_t row = 0; row < kSlotRows.size(); ++row)
        for (int lugar : kSlotRows[row].lugares)
            s.placed.push_back(
                place<Inventario>(kSlotLeft + kSlotColumnStep * (lugar - 1),
                                  kSlotTop + kSlotRowStep * static_cast<double>(row)));
    s.placed.push_back(place<Inventario>(120, kArrowRow));
    s.placed.push_back(place<Inventario>(360, kArrowRow));
    s.placed.push_back(place<BotonMenu>(240, kEconomyBackY));
    return s;
}

// openlootbox: the box below the middle, alone; the skin rises above it when it opens.
ScreenDef opening_screen() {
    return ScreenDef{kOpenLootboxScreen, {place<OpenLootbox>(240, 530)}, {}};
}

}  // namespace velkoran
