#pragma once
// The field's sky: each sector's nebula and the far body that drifts past as the level goes on,
// painted beneath the stars. Drawing only; it reads the run and changes nothing.
#include "core/world.h"

namespace velkoran {

// Paints sector 1-4's sky for a run `progress` (0 at the start, 1 at the finish line) of the
// way through its level, `distance` ticks flown.
void paint_sector_sky(DrawList& out, int sector, double progress, double distance);

// The world's backdrop: the flight's sector sky on n1 and the journey's end on the closing
// scene; the menus keep their own plain sky.
void draw_field_sky(World& w, DrawList& out);

}  // namespace velkoran
