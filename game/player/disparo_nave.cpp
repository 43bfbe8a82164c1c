#include "game/player/disparo_nave.h"

#include "core/world.h"
#include "game/flight/field_depths.h"
#include "game/hazards/break_rule.h"
#include "game/hazards/disparo_enem_v2.h"
#include "game/hazards/disparo_enemigo.h"
#include "game/hazards/fugaz_fragment.h"
#include "game/hazards/meteorito.h"
#include "game/hazards/small_star.h"
#include "game/player/equipped_art.h"
#include "game/powerups/chance_de_bonus.h"
#include "game/powerups/hp.h"

namespace velkoran {

void DisparoNave::create(World& w) {
    sprite.art = shot_art(w);
    sprite.anim_speed = 0.5;
    // Fired while paused, it waits where it was made, faded from its first picture on (a shot
    // fired by Space is made in the step phase, after its own step would have run).
    speed = w.state.pausa == 1 ? 0 : kSpeed;
    sprite.alpha = w.state.pausa == 1 ? 0.2 : 1;
    direction = 90;
    // The bolt's core; 24 px tall, so nothing falling at up to 18 px a frame slips through it.
    hitbox = Rect{-5, -12, 5, 12};
    depth = field_depth::kUnderShip;  // under the ship it leaves
}

void DisparoNave::step(World& w) {
    // The paused look, but the bolt keeps shimmering.
    if (w.state.pausa == 1) {
        speed = 0;
        sprite.alpha = 0.2;
    } else {
        speed = kSpeed;
        sprite.alpha = 1;
    }
}

void DisparoNave::leave_screen(World& w) {
    w.remove(*this);
}

void shot_hits_meteorito(World& w, DisparoNave& shot, Meteorito& rock) {
    w.remove(shot);
    if (rock.v2 == 1) return;  // the dark rock shrugs the shot off
    shot_breaks(w, shot, rock);
}

void shot_breaks(World& w, DisparoNave& shot, Entity& obstacle) {
    w.remove(shot);
    break_obstacle(w, obstacle, true);
    chance_de_bonus(w, obstacle.x, obstacle.y);
}

void shot_hits_projectile(World& w, DisparoNave& shot, Entity& projectile) {
    w.remove(shot);
    // The fewer lives left, the surer a health pack: always at 1, one time in four at 2.
    const int vidas = w.state.vidas;
    if ((vidas == 2 && w.random.whole(0, 3) == 0) || vidas == 1)
        w.spawn<HP>(projectile.x, projectile.y);
    w.remove(projectile);
}

void register_shot_collisions(World& w) {
    w.on_collision<DisparoNave, Meteorito>(shot_hits_meteorito);
    // The four further breakable kinds: the two small stars (efd, efi) and the two fragments
    // of the large one (fugaz_mini, fugaz_mini2): everything else that comes down at the ship.
    w.on_collision<DisparoNave, SmallStar>(
        [](World& world, DisparoNave& s, SmallStar& o) { shot_breaks(world, s, o); });
    w.on_collision<DisparoNave, FugazFragment>(
        [](World& world, DisparoNave& s, FugazFragment& o) { shot_breaks(world, s, o); });
    w.on_collision<DisparoNave, DisparoEnemigo>(
        [](World& world, DisparoNave& s, DisparoEnemigo& p) { shot_hits_projectile(world, s, p); });
    w.on_collision<DisparoNave, DisparoEnemV2>(
        [](World& world, DisparoNave& s, DisparoEnemV2& p) { shot_hits_projectile(world, s, p); });
}

}  // namespace velkoran
