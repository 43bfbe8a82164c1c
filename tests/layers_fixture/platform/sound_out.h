#pragma once
// A platform header that reaches up into the runtime: the layer check must name this line.
#include "assets/sound/mixer.h"
#include "core/world.h"
