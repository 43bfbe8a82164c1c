#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "assets/fonts/embedded_fonts.h"
#include "assets/image.h"

namespace velkoran {

// Fonts by the role they play on screen; each role maps to one TrueType face and size.
enum class FontRole : std::uint8_t { MenuButton, Title, Heading, Body, Hud, Count };

// The one place where each role's font is chosen: the embedded DejaVu face it is drawn in and
// its size in logical pixels.
//   MenuButton: menu buttons and panels; Title: the game's name on the main menu; Heading: the
//   headings of the credits and the guide; Body: the texts of the posters, credits and guide;
//   Hud: the flight's clock and points, the points summary and the texts of the economy screens
//   (shop, inventory, opening). The HUD's face is a bold sans whose figures all have one width,
//   so a count or the clock keeps its width as its digits change.
struct FontRoleSpec {
    FontFace face;
    float size;
};
inline constexpr FontRoleSpec kFontRoles[] = {
    {FontFace::SansBold, 28},           // MenuButton
    {FontFace::SansBold, 60},           // Title
    {FontFace::SansCondensedBold, 30},  // Heading
    {FontFace::Sans, 20},               // Body
    {FontFace::SansCondensedBold, 23},  // Hud
};
static_assert(std::size(kFontRoles) == static_cast<std::size_t>(FontRole::Count));

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
    FontRole role = FontRole::Hud;
    Rgba color{255, 255, 255, 255};
    float alpha = 1;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    float wrap_width = 0;  // 0 or less: no wrapping (only '\n' breaks lines)
    float line_sep = 0;    // distance between baselines; 0 or less: the font's own line height
    // More than 0: a text wider than this is drawn smaller, about its anchor, until it fits;
    // never cut short.
    float fit_width = 0;
};

}  // namespace velkoran
