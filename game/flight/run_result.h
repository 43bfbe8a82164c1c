#pragma once
// What the end of a run says beyond its panels' words, drawn with them and changing nothing:
// the medallion of the end panel, lighting the diamonds this run earned one after another, the
// level's best time ("New best: 34.10 sec" when this finish set it), and for a lost run the
// medallion dimmed with a word under the points that nothing of it is banked.
#include <string>

#include "platform/draw_list.h"

namespace velkoran {

class World;
class Dep;

// The diamonds this run earns by the level's three limits, 0 to 3, as the finish rates it.
int run_diamonds(const Dep& dep, int vidas);
// A time as the records show it: always two decimals, "34.10 sec".
std::string seconds_text(double seconds);

inline constexpr const char* kNotBankedText = "Points are banked only when you finish";

// Over the end panel whose origin is at (x, y).
void draw_finish_result(World& w, const Dep& dep, float x, float y, DrawList& out);
// Under the pause panel (at x, y) once it reads "Game Over", for a run that did not finish.
void draw_lost_result(World& w, const Dep& dep, float x, float y, DrawList& out);

}  // namespace velkoran
