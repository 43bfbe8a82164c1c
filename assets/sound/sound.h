#pragma once
// Sound effects and music are synthesized in code, as pure functions of their name.
#include <cstdint>
#include <string_view>
#include <vector>

namespace velkoran {

inline constexpr int kSampleRate = 48000;  // mono, 16-bit

struct SoundData {
    std::vector<std::int16_t> samples;  // mono at kSampleRate
};

// The synthesized samples of a named sound ("snd_impacto" ...). Unknown names give an
// empty sound. Pure: the same name always gives the same samples.
SoundData synthesize_sound(std::string_view name);

// Every name synthesize_sound() knows, for the catalogue and for tests.
const std::vector<std::string_view>& known_sounds();

}  // namespace velkoran
