#pragma once
// inventario: a skin slot or a page arrow of the inventory. A slot shows the skin of its series
// and place on the current page, owned or locked, and equips it when tapped; the arrows turn
// the page of every slot. Each of them reads the save file when made and every frame.
#include <array>
#include <cstdint>

#include "core/entity.h"
#include "game/economy/lootboxe_list.h"

namespace velkoran {

class Inventario : public Entity {
  public:
    std::string_view kind() const override { return "inventario"; }
    void create(World& w) override;
    void step(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    // The screen's set-up, after creation.
    void make_slot(int serie, int lugar);
    void make_arrow(int frame);  // 0 turns to the first page, 1 to the second

    int serie = 0;           // 1000 to 4000; 0 for the arrows
    int lugar = 0;           // 1 to 5; 0 for the arrows
    int pag = 0;             // 0 first page, 5 second
    int sprite_skin = 0;     // the skin number shown now: serie + lugar + pag
    double skin_active = 0;  // the ownership read for it this frame
    double selected_ship = 0, selected_blaster = 0, selected_button = 0, selected_button2 = 0;
    const SkinTable* skin = nullptr;  // the catalogue, and Art::SlotLocked beside it

    bool is_arrow() const { return sprite.art == Art::PageArrow; }

  private:
    // The skin its series wears now: the selection an equip tap or the file gave one of the
    // slots, else the series' first skin, as the flight dresses it.
    int worn_skin(World& w) const;
    // Drawing only: when a locked slot was last tapped, for its "Find it in a box".
    std::int64_t locked_tap_frame_ = -1000;
};

// The twenty slots in their creation order: per series, the places of its five slots.
struct SlotRow {
    int serie;
    std::array<int, 5> lugares;
};
inline constexpr std::array<SlotRow, 4> kSlotRows{{
    {1000, {1, 2, 3, 4, 5}},
    {2000, {2, 3, 4, 5, 1}},
    {3000, {1, 4, 3, 2, 5}},
    {4000, {1, 2, 3, 4, 5}},
}};

// A selection copy that no equip tap can match: it equals no skin number.
inline constexpr double kNoSkin = -1;

// Gives the inventory's slots and arrows, in creation order, their series, places and frames.
void configure_inventory(World& w);

// Ownership as the save file stores it: owned when the text is the number 1.
double ownership_value(const std::string& text);

}  // namespace velkoran
