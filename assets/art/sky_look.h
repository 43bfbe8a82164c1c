#pragma once
// The colours of the four sectors (levels 1-5, 6-10, 11-15, 16-20): one table that the sky's
// art, the flight's stars and the level pages all read, so a sector looks the same everywhere.
#include "assets/image.h"

namespace velkoran {

struct SectorLook {
    Rgba clear;          // the deep sky behind everything
    Rgba nebula_deep;    // the nebula's body
    Rgba nebula_bright;  // its brighter wisps
    float nebula_alpha;  // how strongly it shows
    Rgba star;           // the tint of the flight's stars
    Rgba panel;          // the tint of the level page's panel
    Rgba accent;         // a bright colour of the sector, for small marks
};

// The sector of a level: 1 to 4, and 0 for a number outside 1 to 20.
constexpr int sector_of_level(int level) {
    return level >= 1 && level <= 20 ? (level - 1) / 5 + 1 : 0;
}

// The look of sector 1 to 4 (others read as sector 1).
const SectorLook& sector_look(int sector);

// The nebula's picture is a quarter of the screen in each direction, laid four times its size:
// it is all soft cloud, with no edge that could show the stretch.
inline constexpr int kSkyNebulaW = 120, kSkyNebulaH = 214;

}  // namespace velkoran
