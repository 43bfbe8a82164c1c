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

// The player looked away (the window lost focus or was minimised, the page was hidden): a run
// under way pauses itself as the pause button would. Called by the platform between frames.
void on_focus_lost(World& w);

}  // namespace velkoran
