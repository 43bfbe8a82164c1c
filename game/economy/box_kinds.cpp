#include "game/economy/box_kinds.h"

#include <cmath>

namespace velkoran {

std::string whole_text(double v) {
    return std::to_string(static_cast<long long>(std::floor(v)));
}

}  // namespace velkoran
