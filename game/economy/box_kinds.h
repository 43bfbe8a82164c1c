#pragma once
// The four kinds of loot box, their prices and their counts in the save file. A kind is
// numbered as `usarcaja` numbers it: 1 Random, 2 Ship, 3 Blaster, 4 Button.
#include <array>
#include <string>
#include <string_view>

#include "core/entity.h"
#include "core/save_file.h"

namespace velkoran {

inline constexpr int kBoxRandom = 1, kBoxShip = 2, kBoxBlaster = 3, kBoxButton = 4;
inline constexpr int kFreeRandomTile = 5;   // the shop's free box, paid for by a video
inline constexpr int kOpenTileOffset = 10;  // the inventory's tiles are 11 to 14

// The section that holds the counts, the selections and the ownership keys.
inline constexpr std::string_view kMemoria = "Memoria";

// The four box counts as a tile or the opening box keeps its own copy of them, read from the
// save file in one go and looked up by kind through the table below.
struct BoxCounts {
    double box_random_qty = 0, box_ship_qty = 0, box_blaster_qty = 0, box_button_qty = 0;

    // The copy of a kind's count, 1 to 4; any other number reads the Random count.
    double& count(int kind);
    double count(int kind) const;
    // The four counts as stored now (0 where none is), in the block at hand.
    void read_counts(SaveFile::Block& b);
    // The four, in kind order, under their own names.
    void count_fields(FieldSink& f) const;
};

struct BoxKind {
    std::string_view count_key;
    double price;
    std::string_view title;
    double BoxCounts::*count;  // this kind's copy in a BoxCounts
    std::string_view count_field;
};

// Indexed by kind 1 to 4; 0 is no kind.
inline constexpr std::array<BoxKind, 5> kBoxKinds{{
    {"", 0, "", nullptr, ""},
    {"b_random_qty", 2500, "Random BOX", &BoxCounts::box_random_qty, "box_random_qty"},
    {"b_ship_qty", 3000, "Ship BOX", &BoxCounts::box_ship_qty, "box_ship_qty"},
    {"b_blaster_qty", 3000, "Blaster BOX", &BoxCounts::box_blaster_qty, "box_blaster_qty"},
    {"b_button_qty", 2600, "Button BOX", &BoxCounts::box_button_qty, "box_button_qty"},
}};

inline constexpr bool is_box_kind(int kind) {
    return kind >= kBoxRandom && kind <= kBoxButton;
}

// A number as the economy screens print it: the whole number at or below it, every digit of
// it, at any magnitude a save file can hold (past 2^63 too).
std::string whole_text(double v);

}  // namespace velkoran
