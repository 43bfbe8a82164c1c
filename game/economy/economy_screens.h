#pragma once
// The economy's screens: the shop, the inventory and the loot-box opening.
#include "core/screen.h"

namespace velkoran {

ScreenDef shop_screen();
ScreenDef inventory_screen();
ScreenDef opening_screen();

}  // namespace velkoran
