#pragma once
// The appearance hook: the ship, its shot and the two action buttons, at their creation, wear
// the skin equipped in their series. The selection is read from the save file in one block,
// with the flight's default (the series' first skin) when none is stored, and is worn whether or
// not the skin is still owned.
#include <string_view>

#include "assets/art/art.h"
#include "game/economy/lootboxe_list.h"

namespace velkoran {

class World;

// The series' selection key in section "Memoria".
std::string_view selection_key(SkinSeries s);

// The skin a stored selection dresses the entity in: the stored number when it is a skin of
// this series, else (a hand-edited file) the series' first skin.
int skin_in_series(SkinSeries s, double stored);

// Reads the series' selection key in one save-file block.
int equipped_skin(World& w, SkinSeries s);
// The catalogue art of equipped_skin().
Art equipped_art(World& w, SkinSeries s);

}  // namespace velkoran
