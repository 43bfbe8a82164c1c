#pragma once
// A level's schedule: latched rules that fire off the director's distance tick t. The
// director calls it once per frame, after advancing the progress clock.

namespace velkoran {

class Dep;
class World;

// Runs the schedule of level `nivel` (1 to 20) as the director: it reads and writes the
// director's t, r, latches, D and contador_limite, and creates hazards and the finish line.
// A level without a schedule does nothing.
void run_level_schedule(World& w, Dep& dep, int nivel);

}  // namespace velkoran
