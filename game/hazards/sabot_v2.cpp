/*
 * Puts its own look over the shared saboteur setup and fires when SaboteurBase::step calls it.
 */
#include "game/hazards/sabot_v2.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/hazards/disparo_enem_v2.h"

namespace velkoran {

void SabotV2::create(World& w) {
    SaboteurBase::create(w);
    sprite.art = Art::SabotV2;
}

void SabotV2::fire(World& w) {
    // An equality test: the craft's start x must lie a whole number of 8 px steps from pos[2].
    if (eq(x, pos[2])) w.spawn<DisparoEnemV2>(x, y + 16);
}

}  // namespace velkoran
