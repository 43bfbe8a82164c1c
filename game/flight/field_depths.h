#pragma once
// The flight screen's drawing depths, back to front (a larger depth is drawn first, further
// back). Everything that flies lies behind the panels of the pause menu and the end of a run
// (depth 1), the flight's buttons (0) and the HUD (the director, -1), so no rock, beam, sign
// or chip ever covers "PAUSE", "You Win ", a digit of the clock or the points, or a button.
// Among the flying things the order is that of the field: hazards at the back, the ship's
// group in the middle, warning signs and debris at the front.
namespace velkoran::field_depth {

inline constexpr int kFinishLine = 20;  // under the hazards and the ship
inline constexpr int kHazards = 12;     // meteorites, saboteurs and their shots, shooting stars
inline constexpr int kUnderShip = 11;   // the boost's flare and the player's shot
inline constexpr int kShip = 10;        // the ship, and the pickups and health packs taken at it
inline constexpr int kOverShip = 9;     // the laser leaving its nose, the shield round it
inline constexpr int kWarnings = 8;     // warning signs, over the hazards they announce
inline constexpr int kDebris = 7;       // chips of whatever breaks, in front of all that flies

}  // namespace velkoran::field_depth
