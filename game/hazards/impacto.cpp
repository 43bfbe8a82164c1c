#include "game/hazards/impacto.h"

#include "core/world.h"
#include "game/audio/effects.h"

namespace velkoran {

void impact_rule(World& w, Impacto& obstacle) {
    auto& s = w.state;
    // A testing run shows the contact but keeps the ship whole.
    if (!w.invincible) {
        s.vely = 5;
        s.vidas -= 1;
        s.contnave = 0;
        if (s.vidas == 2 || s.vidas == 1)
            play_effect(w, "snd_impacto");
        else if (s.vidas == 0)
            play_effect(w, "snd_game_over");
    }
    // Felt as well as seen: the ship flashes, the field shakes, the phone or the pad buzzes
    // (all of it drawing: no rule reads it).
    w.jolt.hit();
    // The purple burst of size 1 and the blue of size 0.5, drawn large (sizes 2 and 1 of the
    // effect) so a hit reads at a glance, with white-hot sparks at their heart.
    const double bx = obstacle.x, by = obstacle.y + 16;
    w.particles.burst(ParticleEffect::Firework, ParticleLayer::Behind, bx, by, 2,
                      Rgba{128, 0, 128, 255});
    w.particles.burst(ParticleEffect::Firework, ParticleLayer::Behind, bx, by, 1,
                      Rgba{0, 0, 255, 255});
    w.particles.burst(ParticleEffect::Firework, ParticleLayer::Behind, bx, by, 1,
                      Rgba{255, 236, 200, 255});
    w.remove(obstacle);
}

}  // namespace velkoran
