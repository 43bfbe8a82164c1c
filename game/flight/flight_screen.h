#pragma once
// The flight screen n1: its placed entities, where they stand, and its setup.
#include "core/screen.h"

namespace velkoran {

ScreenDef flight_screen();
// The closing scene after the last level, reached by name only.
ScreenDef ending_screen();

}  // namespace velkoran
