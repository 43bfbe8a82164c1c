/*
 * Turns a break into at most one pickup, with odds set by the lives left. The flag is set together
 * with the spawn, so a second break in the same frame already finds it and drops nothing.
 */
#include "game/powerups/chance_de_bonus.h"

#include <cmath>

#include "core/world.h"
#include "game/powerups/boost_sim.h"
#include "game/powerups/escudo_sim.h"
#include "game/powerups/laser_sim.h"

namespace velkoran {

namespace {

// A chance of 1 in n: a uniform real from 0 up to n that, rounded down, is 0.
bool one_in(World& w, double n) {
    return std::floor(w.random.real(0, n)) == 0;
}

bool any_in_play(const GameState& s) {
    return s.escudo == 1 || s.boost == 1 || s.laser == 1;
}

}  // namespace

void chance_de_bonus(World& w, double x, double y) {
    auto& s = w.state;
    if (s.vidas == 2) {
        // Shield 1/6, boost 1/15, laser 1/9 per break.
        const int b = w.random.whole(1, 3);
        // The pick of one kind in three comes first, then that kind's own roll: 1/3 x 1/2 gives
        // the shield's 1/6. Together the three come to 31/90, about 0.34.
        if (b == 1 && one_in(w, 2) && !any_in_play(s)) {
            w.spawn<EscudoSim>(x, y);
            s.escudo = 1;
        } else if (b == 2 && one_in(w, 5) && !any_in_play(s)) {
            w.spawn<BoostSim>(x, y);
            s.boost = 1;
        } else if (b == 3 && one_in(w, 3) && !any_in_play(s)) {
            w.spawn<LaserSim>(x, y);
            s.laser = 1;
        }
    } else if (s.vidas == 1) {
        const int c = w.random.whole(1, 3);
        // Tested after the pick, so a break at 1 life draws one random number whether or not a
        // power-up is in play.
        if (any_in_play(s)) return;
        if (c == 1) {
            w.spawn<EscudoSim>(x, y);
            s.escudo = 1;
        } else if (c == 2) {
            w.spawn<LaserSim>(x, y);
            s.laser = 1;
        } else {
            w.spawn<BoostSim>(x, y);
            s.boost = 1;
        }
    }
}

}  // namespace velkoran
