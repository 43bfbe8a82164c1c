#pragma once
// What the menus read from and write to the save file.
#include "core/player_files.h"

namespace velkoran {

class World;

// The diamonds held for a level (1 to 20): section "Diamantes", key "D1" ... "D20", default 0.
int stored_diamonds(World& w, int level);
// "Borrar": every level's diamonds, the four box counts and the banked points back to 0, and
// only the first skin of each series owned. The equipped skins stay as they are. The records and
// the player's other files beside the save go too; what stood before is returned, for an undo.
PlayerFiles::Snapshot erase_progress(World& w);
// Brings back what an erase took, the save file whole in one block; false if any could not be
// stored.
bool undo_erase(World& w, const PlayerFiles::Snapshot& before);

}  // namespace velkoran
