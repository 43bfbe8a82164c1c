#pragma once
// The runtime may include what lies below it.
#include "assets/sound/mixer.h"
#include "platform/sound_out.h"
