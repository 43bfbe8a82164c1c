#pragma once
// The font faces compiled into the program: subsets of Debian's DejaVu faces made at build time
// (see VELKORAN_FONT_FACES in CMakeLists.txt). Every backend, the web one too, rasterizes these
// very bytes; the program never opens a font file.
#include <cstdint>
#include <span>
#include <string_view>

namespace velkoran {

enum class FontFace : std::uint8_t { Sans, SansBold, SansCondensedBold, Count };

// The face's TrueType bytes; they live as long as the program.
std::span<const unsigned char> embedded_font(FontFace face);
// The file the subset was made from, without ".ttf" ("DejaVuSans-Bold").
std::string_view font_face_name(FontFace face);

// The characters every embedded face holds: printable ASCII and the Latin-1 supplement. Any
// text the game draws keeps to them (other characters draw as '?').
constexpr bool in_font_charset(char32_t cp) {
    return (cp >= 0x20 && cp <= 0x7e) || (cp >= 0xa0 && cp <= 0xff);
}

}  // namespace velkoran
