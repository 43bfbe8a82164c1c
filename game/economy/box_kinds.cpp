#include "game/economy/box_kinds.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace velkoran {

std::string whole_text(double v) {
    // A save file holds only finite numbers; anything else reads as nothing.
    if (!std::isfinite(v)) return "0";
    const double whole = std::floor(v) + 0.0;  // + 0.0: never "-0"
    // A double's whole value printed in full has at most 309 digits and a sign.
    char buf[std::numeric_limits<double>::max_exponent10 + 8];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

}  // namespace velkoran
