/*
 * Gives SmallStar::step the x to steer at: 500 or 320.
 */
#include "game/hazards/efi.h"

namespace velkoran {

double Efi::aim_x(int which) const {
    return which == 2 ? 320 : 500;
}

}  // namespace velkoran
