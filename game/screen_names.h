#pragma once
// The game's screens by name: what goto_screen takes, what screen() says, what --screen picks.
// Code names a screen through these alone, so a slip in a name does not build.
#include <array>

namespace velkoran {

inline constexpr const char* kMenuScreen = "menu";
// The four pages of the level list, five levels each; the first is where a run returns.
inline constexpr const char* kLevelsScreen = "niveles";
inline constexpr std::array<const char*, 4> kLevelPageScreens{kLevelsScreen, "niveles2", "niveles3",
                                                              "niveles4"};
inline constexpr const char* kFlightScreen = "n1";
inline constexpr const char* kOptionsScreen = "opciones";
inline constexpr const char* kShopScreen = "tienda";
inline constexpr const char* kInventoryScreen = "inventario1";
inline constexpr const char* kOpenLootboxScreen = "openlootbox";
inline constexpr const char* kEndingScreen = "fin";

}  // namespace velkoran
