#include "game/economy/box_kinds.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace velkoran {

double& BoxCounts::count(int kind) {
    return this->*kBoxKinds[static_cast<std::size_t>(is_box_kind(kind) ? kind : kBoxRandom)].count;
}

double BoxCounts::count(int kind) const {
    return this->*kBoxKinds[static_cast<std::size_t>(is_box_kind(kind) ? kind : kBoxRandom)].count;
}

void BoxCounts::read_counts(SaveFile::Block& b) {
    for (int k = kBoxRandom; k <= kBoxButton; ++k)
        count(k) = b.num(kMemoria, kBoxKinds[static_cast<std::size_t>(k)].count_key, 0);
}

void BoxCounts::count_fields(FieldSink& f) const {
    for (int k = kBoxRandom; k <= kBoxButton; ++k)
        f.num(kBoxKinds[static_cast<std::size_t>(k)].count_field, count(k));
}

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
