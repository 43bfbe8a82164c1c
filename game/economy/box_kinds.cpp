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

std::string fitted_whole_text(std::string_view label, double v, double width) {
    const auto room = static_cast<std::size_t>(std::max(0.0, width / kEconomyCharWidth));
    std::string out(label);
    const std::string full = whole_text(v);
    if (out.size() + full.size() <= room) return out + full;

    // Short form: leading digits, a point, more digits, 'e' and the power of ten.
    const bool negative = full.front() == '-';
    std::string digits = negative ? full.substr(1) : full;
    int exponent = static_cast<int>(digits.size()) - 1;
    const std::size_t fixed =
        label.size() + (negative ? 1 : 0) + 1 + std::to_string(exponent).size();
    // Digits of the mantissa that fit: one at least; a point only when a second one follows.
    std::size_t keep = 1;
    if (room > fixed + 2) keep = std::min(digits.size(), room - fixed - 1);
    // Rounded down: a positive number loses its trailing digits; a negative one grows in size
    // when any digit dropped is not 0.
    const bool dropped = digits.find_first_not_of('0', keep) != std::string::npos;
    std::string kept = digits.substr(0, keep);
    if (negative && dropped) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        } else {
            ++kept[i - 1];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
    if (negative) out += '-';
    out += kept.front();
    if (kept.size() > 1) out += "." + kept.substr(1);
    out += "e" + std::to_string(exponent);
    return out;
}

}  // namespace velkoran
