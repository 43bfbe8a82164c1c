/*
 * Turns a burst into a batch of independent particles in one shared list. The effects differ only
 * in their starting numbers: afterwards update moves, ages and removes them all by the same rule,
 * and draw picks out one layer per call.
 */
#include "core/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkoran {

void Particles::burst(ParticleEffect effect, ParticleLayer layer, double x, double y, double size,
                      Rgba color) {
    constexpr double kTau = 2 * std::numbers::pi;
    switch (effect) {
        // Nothing random here: even angles and one shared speed keep the ring whole. Size 1 gives
        // 18 dots, size 0.5 gives 9.
        case ParticleEffect::EllipseBurst: {
            // A flat ring that widens and fades: a shock wave.
            const int n = static_cast<int>(18 * std::max(size, 0.5));
            for (int i = 0; i < n; ++i) {
                const double a = kTau * i / n;
                const double v = 3.0 * size;
                parts_.push_back({x, y, std::cos(a) * v, std::sin(a) * v * 0.55, 0, 0, 0.45 * size,
                                  -0.01, 0, 24, color, layer});
            }
            break;
        }
        case ParticleEffect::Firework: {
            // Sparks thrown out in all directions, falling a little and shrinking.
            const int n = static_cast<int>(28 * std::max(size, 0.5));
            for (int i = 0; i < n; ++i) {
                const double a = random_.real(0, kTau);
                const double v = random_.real(1.5, 6.0) * size;
                // Life is only an upper bound: a spark starting at size 0.35 loses 0.01 a frame,
                // so it is gone after about 35 frames even with a life of 40.
                const int life = random_.whole(22, 40);
                parts_.push_back({x, y, std::cos(a) * v, std::sin(a) * v, 0, 0.12,
                                  random_.real(0.35, 0.7) * std::max(size, 0.5), -0.01, 0, life,
                                  color, layer});
            }
            break;
        }
        case ParticleEffect::Smoke: {
            // Soft puffs that rise, swell and thin out.
            const int n = static_cast<int>(8 * std::max(size, 0.5));
            // Values in braces are evaluated left to right, which fixes the order of the random
            // draws.
            for (int i = 0; i < n; ++i) {
                parts_.push_back({x + random_.real(-8, 8) * size, y + random_.real(-4, 4) * size,
                                  random_.real(-0.4, 0.4), -random_.real(0.6, 1.4) * size, 0,
                                  -0.005, random_.real(0.8, 1.3) * size, 0.03 * size, 0,
                                  random_.whole(40, 60), color, layer});
            }
            break;
        }
    }
}

void Particles::update() {
    for (auto& p : parts_) {
        p.x += p.vx;
        p.y += p.vy;
        // Keeping 96% of the speed limits a constant pull: a firework's 0.12 settles towards 0.12
        // / 0.04 = 3 pixels a frame.
        p.vx = p.vx * 0.96 + p.ax;
        p.vy = p.vy * 0.96 + p.ay;
        p.size = std::max(0.0, p.size + p.grow);
        ++p.age;
    }
    // Removal at age == life keeps the fade in draw above 0.
    std::erase_if(parts_, [](const Particle& p) { return p.age >= p.life || p.size <= 0; });
}

void Particles::draw(DrawList& out, ParticleLayer layer) const {
    for (const auto& p : parts_) {
        if (p.layer != layer) continue;
        const double fade = 1.0 - static_cast<double>(p.age) / p.life;
        out.add(SpriteCmd{Art::Particle, 0, static_cast<float>(p.x), static_cast<float>(p.y),
                          static_cast<float>(p.size), static_cast<float>(p.size), 0, p.color,
                          static_cast<float>(fade)});
    }
}

}  // namespace velkoran
