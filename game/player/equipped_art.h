#pragma once
// The art of the shot and the two action buttons: the skin equipped in each one's series, read
// through the appearance hook when the entity is created (the starter looks 2001, 3001 and 4001
// when none is stored).
#include "assets/art/art.h"

namespace velkoran {

class World;

Art shot_art(World& w);               // disparo_nave, series 2
Art accelerate_button_art(World& w);  // boton_acelerar, series 3
Art fire_button_art(World& w);        // boton_disparo, series 4

}  // namespace velkoran
