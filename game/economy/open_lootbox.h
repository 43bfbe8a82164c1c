#pragma once
// open_lootbox: the box being opened on the openlootbox screen. Three taps build it up, the
// fourth opens it, if the box is still stored: a skin of the box's kind is drawn and marked
// owned and the box count drops by one, in one block; five seconds later the inventory
// returns. A box another copy of the game opened meanwhile stays closed: "No box left".
#include <array>

#include "core/entity.h"
#include "core/random.h"
#include "game/economy/box_kinds.h"
#include "game/economy/lootboxe_list.h"

namespace velkoran {

class OpenLootbox : public Entity, public BoxCounts {
  public:
    std::string_view kind() const override { return "open_lootbox"; }
    void create(World& w) override;
    void step(World& w) override;
    void tap(World& w) override;
    void alarm(World& w, int index) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    int push = 0;  // taps so far
    int random_number_skin = 0;
    const SkinTable* skin = nullptr;
    bool no_box_left = false;  // the fourth tap found the box opened elsewhere
    int opened_frames = 0;     // frames since the box opened, for the reveal's light
    // The skins owned when the screen opened (index series * 10 + skin index - 1), so the
    // reveal can say whether the drawn one is new. Read once, with the counts.
    std::array<bool, 40> owned_before{};

    // The drawn skin's kind, whether it is new, and a new one's burst of light.
    void draw_verdict(DrawList& ov, float rx, float ry) const;

    enum Alarm { kCountWrite = 0, kReturn = 1, kSmoke = 2 };

  private:
    void open_box(World& w);
};

// A skin of the given box kind (1 Random, 2 Ship, 3 Blaster, 4 Button), each equally likely;
// 0 for no kind.
int draw_skin(Random& r, int kind);

// What the reveal calls a skin of that number: "Ship skin", "Shot skin", "Speed button skin" or
// "Fire button skin" by its series; empty for no skin.
std::string_view skin_kind_name(int skin);

inline constexpr int kReturnFrames = 300;
inline constexpr int kSmokeEvery = 6;

}  // namespace velkoran
