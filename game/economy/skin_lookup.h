#pragma once
// The art of a skin number, as the skin catalogue gives it, for the screens that show skins.
#include "assets/art/art.h"

namespace velkoran {

// Art::None for a number outside the catalogue.
Art skin_lookup(int number);

}  // namespace velkoran
