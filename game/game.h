#pragma once
// The game as the runtime sees it: its screens in order, and the one explicit list of the
// collision pairs between its entity kinds.
#include "core/screen.h"

namespace velkoran {

class World;

// The screens of the game, in the screen order. The first one is where the game starts.
const ScreenMap& game_screens();

// Registers every collision pair of the game with the world. Call once, before the first frame.
void register_game(World& w);

}  // namespace velkoran
