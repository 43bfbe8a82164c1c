#include "game/hazards/saboteador.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/hazards/disparo_enemigo.h"
#include "game/player/ship.h"

namespace velkoran {

void Saboteador::create(World& w) {
    SaboteurBase::create(w);
    sprite.art = Art::Saboteador;
}

void Saboteador::fire(World& w) {
    const Ship* ship = w.first<Ship>();
    if (!ship) return;
    // Exact lane positions only: a ship between lanes is not fired at.
    for (int k = 1; k <= 3; ++k)
        if (eq(x, pos[k]) && eq(ship->x, pos[k])) w.spawn<DisparoEnemigo>(x, y + 16);
}

}  // namespace velkoran
