#pragma once
// The field every screen of the game is laid out on, in logical pixels: 480 wide, portrait,
// 854 tall (about 9:16). A display of another shape shows it whole and centred.

namespace velkoran {

inline constexpr int kFieldWidth = 480;
inline constexpr int kFieldHeight = 854;

}  // namespace velkoran
