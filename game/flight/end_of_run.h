#pragma once
// The end of a run: the ship touching the finish line, and the two blocks the level director
// runs in every frame once the run is over (lost, finished, or both at once).
namespace velkoran {

class World;
class Dep;

// The ship's contact with the finish line, on every frame of the overlap.
void register_flight_collisions(World& w);

// Every frame while the ship is lost: the field crawls, the pause menu shows "Game Over".
void game_over_block(World& w, Dep& dep);
// Every frame after the finish: the finish group, the rating against the level's three limits
// (diamonds only ever rise), the three-diamond bonus once per level, and the banked total.
void finish_block(World& w, Dep& dep);

}  // namespace velkoran
