/*
 * Supplies the shield's side of Pickup: its art, its flag in GameState, and the Escudo spawned
 * where the ship is.
 */
#include "game/powerups/escudo_sim.h"

#include "core/world.h"
#include "game/player/ship.h"
#include "game/powerups/escudo.h"

namespace velkoran {

Art EscudoSim::look() const {
    return Art::EscudoSim;
}

int& EscudoSim::flag(GameState& s) const {
    return s.escudo;
}

void EscudoSim::start(World& w, Ship& ship) {
    w.spawn<Escudo>(ship.x, ship.y);
}

}  // namespace velkoran
