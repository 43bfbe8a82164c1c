#pragma once
#include <cstdint>

#include "assets/image.h"

namespace velkoran {

// Fonts by the role they play on screen; each role maps to one TrueType face and size.
enum class FontRole : std::uint8_t { MenuButton, Title, Heading, Body, Hud, Count };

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
};

}  // namespace velkoran
