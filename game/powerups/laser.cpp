#include "game/powerups/laser.h"

#include <algorithm>

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/music.h"
#include "game/flight/field_depths.h"
#include "game/player/ship.h"

namespace velkoran {

void Laser::removed(World& w) {
    if (humming_) w.audio.stop("snd_laser");
}

void Laser::create(World& w) {
    humming_ = true;
    laser_sound_start(w);
    contlaser = 0;
    sprite.art = Art::LaserFlare;
    reach_to_top();
    sprite.anim_speed = 0.5;
    // Over the ship, the beam leaving its nose; under the panels, the buttons and the HUD.
    depth = field_depth::kOverShip;
}

void Laser::step(World& w) {
    if (Ship* s = ship(w)) {
        x = s->x;
        y = s->y + kRideY;
    } else {
        // The ship is gone: the power-up has ended, so it gives up the lock too.
        end(w);
    }
    reach_to_top();
    contlaser += kFrameSeconds;
    if (eq(contlaser, kLifetime)) end(w);
}

void Laser::reach_to_top() {
    hitbox = Rect{-kHalfWidth, -std::max(y, 0.0), kHalfWidth, 0};
}

void Laser::end(World& w) {
    laser_sound_stop(w);
    w.remove(*this);
    w.state.laser = 0;
    humming_ = false;  // stopped already
}

void Laser::draw(World&, DrawList& out) {
    // The beam is one slice of art stretched up the lane, then the flare on the emitter.
    const ArtInfo beam = art_info(Art::Laser);
    StretchCmd b;
    b.art = Art::Laser;
    b.frame = static_cast<int>(sprite.frame) % beam.frames;
    b.x = static_cast<float>(x - beam.w / 2.0);
    b.y = 0;
    b.w = static_cast<float>(beam.w);
    b.h = static_cast<float>(std::max(y + kFlareY, 0.0));  // from the nose up to the top
    b.alpha = static_cast<float>(sprite.alpha);
    out.add(b);
    // The flare burns on the ship's nose, where the beam comes out.
    SpriteCmd flare;
    flare.art = sprite.art;
    flare.frame = static_cast<int>(sprite.frame);
    flare.x = static_cast<float>(x);
    flare.y = static_cast<float>(y + kFlareY);
    flare.alpha = static_cast<float>(sprite.alpha);
    out.add(flare);
}

void Laser::fields(FieldSink& f) const {
    f.num("contlaser", contlaser);
}

}  // namespace velkoran
