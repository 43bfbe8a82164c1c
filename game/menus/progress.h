#pragma once
// What the menus read from and write to the save file.
namespace velkoran {

class World;

// The diamonds held for a level (1 to 20): section "Diamantes", key "D1" ... "D20", default 0.
int stored_diamonds(World& w, int level);
// "Borrar": every level's diamonds, the four box counts and the banked points back to 0, and
// only the first skin of each series owned. The equipped skins stay as they are.
void erase_progress(World& w);

}  // namespace velkoran
