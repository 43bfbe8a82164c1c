#pragma once
// The flight screen n1: its placed entities, where they stand, and its setup.
#include "core/screen.h"

namespace velkoran {

ScreenDef flight_screen();

}  // namespace velkoran
