#pragma once
// The game's icon, the one picture every packaging uses (the window, the desktop's icon theme,
// the web page's home-screen icons): the ship climbing out of a disc of night sky, its engine
// burning below, a few stars. Drawn in flat colours so PNG keeps it small.
#include "assets/image.h"

namespace velkoran {

enum class IconShape {
    Tile,       // a rounded tile with a lit rim, for desktops
    FullBleed,  // the sky to every edge: phones cut their own shape (a maskable icon)
};

// The icon, size x size pixels (16 to 1024), straight alpha, in at most kIconColours colours.
// Pure: same size and shape, same pixels.
inline constexpr int kIconColours = 64;
Image make_icon(int size, IconShape shape = IconShape::Tile);

}  // namespace velkoran
