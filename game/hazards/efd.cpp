/*
 * Gives SmallStar::step the x to steer at, by its draw.
 */
#include "game/hazards/efd.h"

namespace velkoran {

double Efd::aim_x(int which) const {
    return which == 2 ? 160 : 0;
}

}  // namespace velkoran
