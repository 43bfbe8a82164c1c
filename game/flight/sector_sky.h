#pragma once
// The field's sky: each sector's nebula and the far body that drifts past as the level goes on,
// painted beneath the stars. Drawing only; it reads the run and changes nothing.
#include "core/world.h"

namespace velkoran {

// Paints sector 1-4's sky for a run `progress` (0 at the start, 1 at the finish line) of the
// way through its level, `distance` ticks flown.
// It covers `view`, the part of the plane the display shows.
void paint_sector_sky(DrawList& out, const View& view, int sector, double progress,
                      double distance);

// A field of stars drawn without entities: each falls `fall` pixels a frame and comes back in
// at the top, twinkling as the menus' stars do.
void paint_star_sky(DrawList& out, const View& view, std::int64_t frame, float fall, Rgba tint);

// The world's backdrop: the flight's sector sky on n1, the journey's end on the closing scene
// and the menus' falling stars behind the box opening (drawn only: that screen has no backdrop
// entity); the menus keep their own sky of star entities.
void draw_field_sky(World& w, DrawList& out);

}  // namespace velkoran
