#pragma once
// The four kinds of loot box, their prices and their counts in the save file. A kind is
// numbered as `usarcaja` numbers it: 1 Random, 2 Ship, 3 Blaster, 4 Button.
#include <array>
#include <string>
#include <string_view>

namespace velkoran {

inline constexpr int kBoxRandom = 1, kBoxShip = 2, kBoxBlaster = 3, kBoxButton = 4;
inline constexpr int kFreeRandomTile = 5;   // the shop's free box, paid for by a video
inline constexpr int kOpenTileOffset = 10;  // the inventory's tiles are 11 to 14

// The section that holds the counts, the selections and the ownership keys.
inline constexpr std::string_view kMemoria = "Memoria";

struct BoxKind {
    std::string_view count_key;
    double price;
    std::string_view title;
};

// Indexed by kind 1 to 4; 0 is no kind.
inline constexpr std::array<BoxKind, 5> kBoxKinds{{
    {"", 0, ""},
    {"b_random_qty", 2500, "Random BOX"},
    {"b_ship_qty", 3000, "Ship BOX"},
    {"b_blaster_qty", 3000, "Blaster BOX"},
    {"b_button_qty", 2600, "Button BOX"},
}};

inline constexpr bool is_box_kind(int kind) {
    return kind >= kBoxRandom && kind <= kBoxButton;
}

// A number as the economy screens print it: the whole number at or below it, every digit of
// it, at any magnitude a save file can hold (past 2^63 too).
std::string whole_text(double v);

}  // namespace velkoran
