#include "game/powerups/collisions.h"

#include "core/world.h"
#include "game/hazards/disparo_enem_v2.h"
#include "game/hazards/disparo_enemigo.h"
#include "game/hazards/fugaz_fragment.h"
#include "game/hazards/meteorito.h"
#include "game/hazards/saboteador.h"
#include "game/hazards/small_star.h"
#include "game/player/ship.h"
#include "game/powerups/hp.h"
#include "game/powerups/laser.h"
#include "game/powerups/pickup.h"
#include "game/powerups/power_up.h"

namespace velkoran {

void register_powerup_collisions(World& w) {
    // Both looks of the meteorite, the four breakable kinds (small stars and fragments) and
    // the two saboteur projectiles: the saboteador's solid bolt shatters into debris, the
    // sabot_v2's tracking charge fizzles out without any.
    w.on_collision<PowerUp, Meteorito>(
        [](World& world, PowerUp&, Meteorito& o) { power_breaks(world, o); });
    w.on_collision<PowerUp, SmallStar>(
        [](World& world, PowerUp&, SmallStar& o) { power_breaks(world, o); });
    w.on_collision<PowerUp, FugazFragment>(
        [](World& world, PowerUp&, FugazFragment& o) { power_breaks(world, o); });
    w.on_collision<PowerUp, DisparoEnemigo>(
        [](World& world, PowerUp&, DisparoEnemigo& p) { power_breaks_projectile(world, p); });
    w.on_collision<PowerUp, DisparoEnemV2>(
        [](World& world, PowerUp&, DisparoEnemV2& p) { power_cancels_projectile(world, p); });
    // The laser-only kind: the beam reaches up to the saboteador as it crosses the lane (the
    // armoured sabot_v2 flies through it).
    w.on_collision<Laser, Saboteador>(
        [](World& world, Laser&, Saboteador& o) { power_breaks(world, o); });

    w.on_collision<Pickup, Ship>([](World& world, Pickup& p, Ship& ship) { p.take(world, ship); });
    w.on_collision<HP, Ship>([](World& world, HP& p, Ship&) { p.take(world); });
}

}  // namespace velkoran
