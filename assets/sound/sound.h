#pragma once
// Sound effects are synthesized in code, as pure functions of their name (the music is
// played by the sequencer of assets/music).
#include <cstdint>
#include <string_view>
#include <vector>

namespace velkoran {

inline constexpr int kSampleRate = 48000;

struct SoundData {
    std::vector<std::int16_t> samples;  // an effect is mono at kSampleRate
};

// The synthesized samples of a named sound ("snd_impacto" ...). Unknown names give an
// empty sound. Pure: the same name always gives the same samples.
SoundData synthesize_sound(std::string_view name);

// How many samples synthesize_sound(name) gives, without making them (0 for an unknown name),
// so a run that does not mix can keep the same bookkeeping.
std::size_t sound_length(std::string_view name);

// Every name synthesize_sound() knows, for the catalogue and for tests.
const std::vector<std::string_view>& known_sounds();

}  // namespace velkoran
