#pragma once
// The text looks of the menu-type screens, each in its role's font (the fonts by role are
// chosen in assets/fonts/text_style.h).
#include "assets/fonts/text_style.h"

namespace velkoran {

inline constexpr Rgba kWhite{255, 255, 255, 255};

// Button labels: white, centred both ways on the button.
inline TextStyle button_text() {
    TextStyle s;
    s.role = FontRole::MenuButton;
    s.color = kWhite;
    s.halign = HAlign::Center;
    s.valign = VAlign::Middle;
    return s;
}

inline TextStyle heading_text(Rgba color) {
    TextStyle s;
    s.role = FontRole::Heading;
    s.color = color;
    s.halign = HAlign::Center;
    s.valign = VAlign::Top;
    s.wrap_width = 340;
    s.line_sep = 24;
    return s;
}

// The caption under an options icon: what it does, in a word or two.
inline TextStyle caption_text() {
    TextStyle s;
    s.role = FontRole::Body;
    s.color = Rgba{214, 232, 255, 255};
    s.halign = HAlign::Center;
    s.valign = VAlign::Top;
    return s;
}
// How far below an icon's centre its caption starts: just under the 96 px disc and its glow.
inline constexpr float kCaptionBelow = 52;

inline TextStyle body_text(HAlign h, VAlign v, float wrap) {
    TextStyle s;
    s.role = FontRole::Body;
    s.color = kWhite;
    s.halign = h;
    s.valign = v;
    s.wrap_width = wrap;
    s.line_sep = 24;
    return s;
}

}  // namespace velkoran
