#pragma once
#include "platform/field.h"

namespace velkoran {

// The field, as the rules measure it. Its height holds everything placed on screen, down to
// the bonus sign at y 848; the shooting stars' aim points (y 980) and the removal lines (979,
// 992) lie below it.
inline constexpr double kRoomWidth = kFieldWidth;
inline constexpr double kRoomHeight = kFieldHeight;

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(double x, double y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    bool overlaps(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

}  // namespace velkoran
