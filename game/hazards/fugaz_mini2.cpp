/*
 * Turns dir into the lane FugazMini leaves free: for dir 3, x 50 against its 420.
 */
#include "game/hazards/fugaz_mini2.h"

namespace velkoran {

double FugazMini2::aim_x(int dir) const {
    switch (dir) {
        case 1:
            return 240;
        case 2:
            return 420;
        default:
            return 50;
    }
}

}  // namespace velkoran
