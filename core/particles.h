#pragma once
// The runtime's particle effects: short bursts that decorate a moment (a hit, a box opening)
// and never touch game state. They have their own random stream, so adding an effect never
// changes what the game's random source draws next.
#include <cstdint>
#include <vector>

#include "assets/image.h"
#include "core/random.h"
#include "platform/draw_list.h"

namespace velkoran {

enum class ParticleEffect : std::uint8_t { EllipseBurst, Firework, Smoke };
enum class ParticleLayer : std::uint8_t { Behind, Front };  // beneath or above the entities

class Particles {
  public:
    explicit Particles(std::uint64_t seed = 7) : random_(seed) {}

    // size: 0.5 small, 1 medium, 2 large.
    void burst(ParticleEffect effect, ParticleLayer layer, double x, double y, double size,
               Rgba color);
    void update();  // one frame
    void draw(DrawList& out, ParticleLayer layer) const;
    void clear() { parts_.clear(); }
    std::size_t count() const { return parts_.size(); }

  private:
    struct Particle {
        double x, y, vx, vy, ax, ay;
        double size, grow;  // drawn scale of the 16-px dot, change per frame
        int age, life;
        Rgba color;
        ParticleLayer layer;
    };
    std::vector<Particle> parts_;
    Random random_;
};

}  // namespace velkoran
