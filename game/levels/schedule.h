#pragma once
// A level's schedule: latched rules that fire off the director's distance tick t. The
// director calls it once per frame, after advancing the progress clock.
#include "game/levels/schedule_table.h"

namespace velkoran {

class Dep;
class World;

// Runs the schedule of level `nivel` (1 to 20) as the director: it sets the director's D and
// contador_limite from the level constants, then evaluates the level's rules against its t,
// r and latches, creating hazards and the finish line. A level without a schedule does
// nothing.
void run_level_schedule(World& w, Dep& dep, int nivel);

// Evaluates compiled rules once, in order: each rule sees the cursor and latches left by the
// rules before it. Touches neither D nor contador_limite.
void run_rules(World& w, Dep& dep, const RuleList& rules);

}  // namespace velkoran
