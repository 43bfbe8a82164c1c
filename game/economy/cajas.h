#pragma once
// cajas: a box tile. In the shop (sale mode, `box` 1 to 5) it sells a box of its kind for
// points, or a free Random box for a watched video; in the inventory (open mode, `box` 11 to
// 14) it shows how many boxes of its kind wait and opens one. Each tile keeps its own copy of
// the four counts, read from the save file when it is made.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/entity.h"
#include "game/economy/box_kinds.h"

namespace velkoran {

class Cajas : public Entity, public BoxCounts {
  public:
    std::string_view kind() const override { return "cajas"; }
    void create(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    // The screen's set-up, after creation: the tile's kind and mode.
    void sell(int kind);       // box 1 to 5
    void open_mode(int kind);  // box 11 to 14; box_x_qty from the counts just read

    int box = 0;  // no kind until the screen configures the tile
    int sale_box = 0;
    int open_box = 0;
    double box_x_qty = 0;
    double box_random_price = 0, box_ship_price = 0, box_blaster_price = 0, box_button_price = 0;

    // The tile's price of a kind, 1 to 4.
    double price(int kind) const;

  private:
    // Drawing only: the frame of the last purchase, for its "+1 ... BOX" rising from the tile.
    std::int64_t bought_frame_ = -1000;
};

// The shop's tiles and the inventory's tiles, configured in their creation order.
void configure_sale_tiles(World& w, std::initializer_list<int> kinds);
void configure_open_tiles(World& w, std::initializer_list<int> kinds);

// The tiles' art, and every box's, breathes at this many frames per frame; an opening box's
// runs six times faster.
inline constexpr double kBoxAnimRate = 0.25;

}  // namespace velkoran
