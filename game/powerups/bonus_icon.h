#pragma once
// The icon of the power-up in play, read from the flags in a fixed order (shield, laser, boost;
// a later match wins). None when no flag is set.
#include "assets/art/art.h"
#include "core/game_state.h"

namespace velkoran {

inline Art bonus_icon(const GameState& s) {
    Art icon = Art::None;
    if (s.escudo == 1) icon = Art::IconoEscudo;
    if (s.laser == 1) icon = Art::IconoLaser;
    if (s.boost == 1) icon = Art::IconoBoost;
    return icon;
}

}  // namespace velkoran
