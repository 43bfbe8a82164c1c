#pragma once
// The program's icon: the ship climbing out of its star field on a rounded tile, for the window,
// the desktop's menu and the installed icon theme.
#include "assets/image.h"

namespace velkoran {

// The icon, size x size pixels (16 to 1024), straight alpha. Pure: same size, same pixels.
Image make_icon(int size);

}  // namespace velkoran
