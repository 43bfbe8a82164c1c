#pragma once
// disparo_nave: the player's shot, straight up at 10 px per frame. Its first hit uses it up:
// a plain meteorite, a small shooting star or a fragment of the large one breaks (5 points and
// a bonus roll), a v2 meteorite stops it unharmed, and a saboteur's projectile is cancelled and
// may leave a health pack. A shot that meets nothing is gone once it leaves the top.
#include "core/entity.h"

namespace velkoran {

class Meteorito;

class DisparoNave final : public Entity {
  public:
    std::string_view kind() const override { return "disparo_nave"; }
    void create(World& w) override;
    void step(World& w) override;
    void leave_screen(World& w) override;

    static constexpr double kSpeed = 10;
};

// The shot's hits, one per target class, each run once the shot has been removed.
void shot_hits_meteorito(World& w, DisparoNave& shot, Meteorito& rock);
void shot_breaks(World& w, DisparoNave& shot, Entity& obstacle);
void shot_hits_projectile(World& w, DisparoNave& shot, Entity& projectile);

// The shot's collision pairs, one per target class.
void register_shot_collisions(World& w);

}  // namespace velkoran
