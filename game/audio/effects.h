#pragma once
// Sound effects follow one rule: they play once, at priority 2, and only while effects are on
// (silencio2 is 0). A stop is never conditional.
#include <string_view>

#include "core/world.h"

namespace velkoran {

inline void play_effect(World& w, std::string_view name) {
    if (w.state.silencio2 == 0) w.audio.play(name, 2);
}

}  // namespace velkoran
