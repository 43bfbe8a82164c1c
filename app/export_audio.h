#pragma once
// --export-audio: every effect, and two passes of every music track, as 16-bit WAV files at
// 48 kHz, so they can be listened to and measured with ordinary tools.
#include <span>
#include <string>
#include <string_view>

namespace velkoran {

// Writes DIR/snd_*.wav (mono) and DIR/msc*.wav (stereo, two loops), making DIR if needed.
// False with *error set on the first file that cannot be written.
bool export_audio(const std::string& dir, std::string* error);
// The same with these tracks alone (every effect still).
bool export_audio(const std::string& dir, std::string* error,
                  std::span<const std::string_view> tracks);

}  // namespace velkoran
