#pragma once
// The three lanes, a quarter of the screen width apart. Each entity that needs them keeps its
// own copy, computed the same way, so they always agree.
#include <array>

#include "core/geometry.h"

namespace velkoran {

// Index 1 to 3 are the lanes (index 0 unused, so lane k is pos[k]).
inline std::array<double, 4> lane_positions(double room_width = kRoomWidth) {
    return {0, room_width / 4 * 1, room_width / 4 * 2, room_width / 4 * 3};
}

// The ship's fixed row, low on the screen; the hazards fall toward it.
inline constexpr double kShipRow = 700;

// Falling things are removed below these lines.
inline constexpr double kFallOutY = 992;
inline constexpr double kStarFallOutY = 979;  // shooting stars and their fragments

}  // namespace velkoran
