#pragma once
// The two pages of the credits: lines of text, each at its height from the credits panel's
// position, left-aligned from x - 180.
#include <span>

namespace velkoran {

struct CreditsLine {
    const char* text;
    float dy;  // top of the line
};

inline constexpr int kCreditsPages = 2;

// Page 0 or 1.
std::span<const CreditsLine> credits_page(int page);

}  // namespace velkoran
