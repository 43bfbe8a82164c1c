#pragma once
// The menu-type screens: their placed entities, where they stand, and their setup.
#include "core/screen.h"

namespace velkoran {

ScreenDef menu_screen();
// Level page 1 to 4: `niveles`, `niveles2`, `niveles3`, `niveles4`.
ScreenDef level_page_screen(int page);
ScreenDef opciones_screen();

}  // namespace velkoran
