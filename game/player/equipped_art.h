#pragma once
// The art of the player's equipped skins: the one place the flight asks which look the shot and
// the two action buttons wear. Until skins can be equipped these are the starter looks (2001,
// 3001 and 4001); the skin catalogue replaces the bodies with a lookup of the equipped number.
#include "assets/art/art.h"

namespace velkoran {

class World;

Art shot_art(World& w);               // disparo_nave, series 2
Art accelerate_button_art(World& w);  // boton_acelerar, series 3
Art fire_button_art(World& w);        // boton_disparo, series 4

}  // namespace velkoran
