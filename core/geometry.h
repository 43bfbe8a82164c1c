#pragma once
// The logical screen every screen of the game is laid out on: 480 wide, portrait.
// 854 tall (about 9:16) holds everything placed on screen, down to the bonus sign at y 848;
// the shooting stars' aim points (y 980) and the removal lines (979, 992) lie below it.

namespace velkoran {

inline constexpr double kRoomWidth = 480;
inline constexpr double kRoomHeight = 854;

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
