/*
 * Adds a sound to the shared fragment setup and turns dir into an aim x for FugazFragment::step.
 */
#include "game/hazards/fugaz_mini.h"

#include "game/audio/effects.h"

namespace velkoran {

void FugazMini::create(World& w) {
    FugazFragment::create(w);
    play_effect(w, "snd_ef");
}

double FugazMini::aim_x(int dir) const {
    switch (dir) {
        case 1:
            return 50;
        case 2:
            return 240;
        // Only dir 3 gets here, as step filters dir to 1 to 3.
        default:
            return 420;
    }
}

}  // namespace velkoran
