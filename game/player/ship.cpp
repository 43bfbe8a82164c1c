/*
 * Sets up a run and slides the ship between lanes. Creation resets the lives, speeds and
 * flight-time counter in the shared game state, where the action buttons and the bonus roll read
 * them. Each step sets the running or paused look, then passes the held keys to movimientos, which
 * keeps a move going through movder or movizq until a lane is reached.
 */
#include "game/player/ship.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/economy/equipped_skin.h"
#include "game/flight/field_depths.h"
#include "game/player/lanes.h"

namespace velkoran {

void Ship::create(World& w) {
    sprite.art = equipped_art(w, SkinSeries::Ship);
    sprite.xscale = sprite.yscale = 1.4;
    // The hull, not the flame: a hit should look like a hit. Every ship skin keeps this box, so
    // a skin never changes what hits the ship.
    hitbox = Rect{-22, -30, 22, 26};
    depth = field_depth::kShip;
    w.state.velx = 10;
    w.state.vely = 5;
    pos = lane_positions();
    movder = movizq = 0;
    contmsc = 0;
    w.state.vidas = 3;
    w.state.contnave = 0;
}

void Ship::step(World& w) {
    if (w.state.pausa == 0) {
        sprite.anim_speed = 1;
        sprite.alpha = 1;
        w.state.contnave += kFrameSeconds;
    } else {
        sprite.anim_speed = 0;
        sprite.alpha = 0.2;
    }
    movimientos(*this, w.input.held(Key::Right), w.input.held(Key::Left), w.state.velx);
}

// Each flag locks out the other direction, and right is tested first: with both keys held at rest
// in the middle lane, the ship goes right.
void movimientos(Ship& s, bool right_held, bool left_held, double velx) {
    if ((right_held && s.movizq == 0 && lt(s.x, s.pos[3])) || s.movder == 1) {
        s.movder = 1;
        s.x += velx;
        // The middle lane is caught by equality, so velx must divide the lane spacing; a step that
        // jumped over pos[2] would run on to the outer lane.
        if (eq(s.x, s.pos[2])) {
            s.movder = 0;
            s.x = s.pos[2];
        }
        if (ge(s.x, s.pos[3])) {
            s.movder = 0;
            s.x = s.pos[3];
        }
    }
    if ((left_held && s.movder == 0 && gt(s.x, s.pos[1])) || s.movizq == 1) {
        s.movizq = 1;
        s.x -= velx;
        if (eq(s.x, s.pos[2])) {
            s.movizq = 0;
            s.x = s.pos[2];
        }
        if (le(s.x, s.pos[1])) {
            s.movizq = 0;
            s.x = s.pos[1];
        }
    }
}

void Ship::draw(World& w, DrawList& out) {
    const float flash = w.jolt.flash();
    if (flash <= 0) {
        draw_self(out);
        return;
    }
    // Red-hot for the first half of the flash, under a burst of light that fades out.
    const std::size_t at = out.cmds.size();
    draw_self(out);
    if (auto* c = std::get_if<SpriteCmd>(&out.cmds[at]); c && flash > 0.5f)
        c->color = Rgba{255, 150, 130, 255};
    // As flash falls from 1 to 0 the burst grows from 0.9 to 1.4; at 0.5 it is 1.15.
    const float grow = 0.9f + 0.5f * (1 - flash);
    out.add(SpriteCmd{Art::HitFlash, 0, static_cast<float>(x), static_cast<float>(y), grow, grow, 0,
                      Rgba{255, 255, 255, 255}, flash * static_cast<float>(sprite.alpha)});
}

void Ship::fields(FieldSink& f) const {
    f.num("movder", movder);
    f.num("movizq", movizq);
    f.num("contmsc", contmsc);
}

}  // namespace velkoran
