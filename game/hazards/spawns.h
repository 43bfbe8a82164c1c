#pragma once
// The spawn patterns that the level schedules call.
namespace velkoran {

class World;

// One meteor wave: one or two meteorites at y -32, never two in one lane.
void meteorito_random(World& w);
// One warned small shooting star, from a random side, with its warning sign and sounds.
void fugaz_random(World& w);
// One large splitting shooting star, from a random side.
void fugaz_random_v2(World& w);
// The two saboteur craft, created by the saboteur rules at (x, y) (the schedules use -32, 64).
void spawn_saboteador(World& w, double x, double y);
void spawn_sabot_v2(World& w, double x, double y);

}  // namespace velkoran
