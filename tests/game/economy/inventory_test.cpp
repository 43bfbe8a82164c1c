// The inventory: the starter grant, owned and locked slots, the selection frame and the equip
// taps, the pages, and the box tiles that lead to the opening.
#include <gtest/gtest.h>

#include "game/economy/cajas.h"
#include "game/economy/inventario.h"
#include "game/economy/lootboxe_list.h"
#include "game/player/ship.h"
#include "tests/game/economy/economy_fixture.h"

namespace velkoran {
namespace {

using economy_test::Screen;

// The inventory one frame after entry, once the slots have read their ownership.
struct Inventory : Screen {
    explicit Inventory(const std::function<void(SaveFile::Block&)>& seed = {})
        : Screen("inventario1", seed) {
        step();
    }
};

// The slot that shows `skin` now, or null.
Inventario* slot(Screen& s, int skin) {
    // Arrows are Inventario entities too, so they are skipped before the skin number is compared.
    // A skin that is not on the page shown gives null, which the page test relies on.
    for (Inventario* e : s.w().all<Inventario>())
        if (!e->is_arrow() && e->sprite_skin == skin) return e;
    return nullptr;
}

// Finds an arrow by its sprite frame: a tap on frame 1 turns to the second page and a tap on frame
// 0 turns back. It returns a reference, so a missing arrow throws instead of giving null.
Inventario& arrow(Screen& s, int frame) {
    for (Inventario* e : s.w().all<Inventario>())
        if (e->is_arrow() && static_cast<int>(e->sprite.frame) == frame) return *e;
    throw std::runtime_error("no arrow");
}

// Owned is the skin's art alone, Selected is the art with the frame around it, and Locked is the
// lock alone.
enum class Look { Owned, Selected, Locked };

// Judges a slot by what the last frame drew at its position, not by the entity's fields, so a step
// must have run since the last change. A missing slot or a contradictory drawing throws, which
// fails the test with a reason.
Look look(Screen& s, int skin) {
    Inventario* e = slot(s, skin);
    if (!e) throw std::runtime_error("no slot shows " + std::to_string(skin));
    bool art = false, frame = false, lock = false;
    for (const StretchCmd& c : s.stretches_at(e->x, e->y)) {
        // Art of the right skin counts only as picture 1 at 64 by 64, so a slot drawn with another
        // skin's art ends in the throw below.
        art = art || (c.art == lootboxe_list()[skin] && c.frame == 1 && c.w == 64 && c.h == 64);
        frame = frame || (c.art == Art::SlotSelected && c.frame == 1);
        lock = lock || (c.art == Art::SlotLocked && c.frame == 1);
    }
    // A lock drawn together with the art or the frame is an error, not a Locked slot.
    if (lock) return art || frame ? throw std::runtime_error("locked and shown") : Look::Locked;
    if (!art) throw std::runtime_error("neither owned nor locked");
    return frame ? Look::Selected : Look::Owned;
}

// The twenty skins of the first page, 1001 to 1005 up to 4001 to 4005. Adding 5 to each gives the
// second page, 1006 to 4010.
std::vector<int> first_page() {
    std::vector<int> out;
    for (int serie : {1000, 2000, 3000, 4000})
        for (int i = 1; i <= 5; ++i) out.push_back(serie + i);
    return out;
}

TEST(Inventory, FirstEntryGrantsTheStartersAndSelectsNothing) {
    Inventory s;
    for (const char* k : {"1001", "2001", "3001", "4001"}) EXPECT_EQ(s.text(k), "1") << k;
    for (int skin : first_page()) {
        // The starter is the first skin of each series: 3001 % 1000 is 1, while 3002 leaves 2.
        const bool starter = skin % 1000 == 1;
        EXPECT_EQ(look(s, skin), starter ? Look::Owned : Look::Locked) << skin;
    }
    // 22 entities: four tiles, twenty slots, two arrows.
    EXPECT_EQ(s.w().count<Cajas>(), 4);
    EXPECT_EQ(s.w().count<Inventario>(), 22);
}

// The flight runs first in the same session, so its fallback to skin 1001 would show up as a frame
// here if it were stored or carried over as a choice.
TEST(Inventory, WithNoSelectionStoredTheFlightWearsTheFirstSkinButNothingIsFramed) {
    Screen flight("n1");
    EXPECT_EQ(flight.w().first<Ship>()->sprite.art, lootboxe_list()[1001]);
    flight.enter("inventario1");
    flight.step();
    for (Inventario* e : flight.w().all<Inventario>()) {
        if (e->is_arrow()) continue;
        for (const StretchCmd& c : flight.stretches_at(e->x, e->y))
            EXPECT_NE(c.art, Art::SlotSelected) << e->sprite_skin;
    }
}

// Only 1003 is seeded as owned; 1001 and 2001 come from the starter grant on entry. The blaster
// series is the control: its frame and its stored number must survive a tap in the ship series.
TEST(Inventory, AnEquipTapMovesOnlyItsSeriesFrame) {
    Inventory s([](SaveFile::Block& b) {
        b.set_text("Memoria", "1003", "1");
        b.set_num("Memoria", "selected_ship", 1001);
        b.set_num("Memoria", "selected_blaster", 2001);
    });
    EXPECT_EQ(look(s, 1001), Look::Selected);
    EXPECT_EQ(look(s, 2001), Look::Selected);
    s.tap(*slot(s, 1003));
    EXPECT_DOUBLE_EQ(s.num("Memoria", "selected_ship"), 1003);
    EXPECT_EQ(look(s, 1003), Look::Selected);
    EXPECT_EQ(look(s, 1001), Look::Owned);
    EXPECT_EQ(look(s, 2001), Look::Selected);
    EXPECT_DOUBLE_EQ(s.num("Memoria", "selected_blaster"), 2001);
    // The next visit reads the stored choice.
    s.enter("inventario1");
    // enter() runs a single frame, and the slots need a second one to read their ownership, as in
    // the Inventory constructor.
    s.step();
    EXPECT_EQ(look(s, 1003), Look::Selected);
    EXPECT_EQ(look(s, 1001), Look::Owned);
}

// The erase runs last in the seed, so it removes the ownership of 2005 but leaves the selection
// pointing at it. Skin 2001 is granted again on entry, yet stays unframed because the stored
// choice is still 2005.
TEST(Inventory, AfterAnEraseTheStillEquippedSkinIsLockedAndCannotBeTapped) {
    Inventory s([](SaveFile::Block& b) {
        b.set_text("Memoria", "2005", "1");
        b.set_num("Memoria", "selected_blaster", 2005);
        b.erase_progress();
    });
    EXPECT_EQ(look(s, 2005), Look::Locked);
    s.tap(*slot(s, 2005));
    EXPECT_DOUBLE_EQ(s.num("Memoria", "selected_blaster"), 2005);
    EXPECT_EQ(look(s, 2005), Look::Locked);
    EXPECT_EQ(look(s, 2001), Look::Owned);
}

// Skin 1008 is on the second page, so its frame can appear only after the page turns. The starter
// 4001 needs no ownership in the seed, and its frame must come back with the first page.
TEST(Inventory, TheArrowsTurnEveryPageAndTheFrameFollowsItsSkin) {
    Inventory s([](SaveFile::Block& b) {
        b.set_text("Memoria", "1008", "1");
        b.set_num("Memoria", "selected_ship", 1008);
        b.set_num("Memoria", "selected_button2", 4001);
    });
    EXPECT_EQ(slot(s, 1008), nullptr);
    s.tap(arrow(s, 1));
    s.step();
    for (int skin : first_page()) EXPECT_NE(slot(s, skin + 5), nullptr) << skin + 5;
    EXPECT_EQ(look(s, 1008), Look::Selected);
    // Skins 1006 and 4006 were never granted, so a slot that kept the starter's ownership across
    // the page turn would fail here.
    EXPECT_EQ(look(s, 1006), Look::Locked);
    EXPECT_EQ(look(s, 4006), Look::Locked);
    s.tap(arrow(s, 0));
    s.step();
    for (int skin : first_page()) EXPECT_NE(slot(s, skin), nullptr) << skin;
    EXPECT_EQ(look(s, 4001), Look::Selected);
    EXPECT_EQ(look(s, 1003), Look::Locked);
}

// A selection of 77 or of the wrong series must neither frame a slot nor hide the starters' art.
// The tap at the end shows that a valid choice can still replace the bad number.
TEST(Inventory, AStoredSelectionOutsideItsSeriesFramesNothing) {
    // A hand-edited file: a number of no skin, and one of another series.
    Inventory s([](SaveFile::Block& b) {
        b.set_num("Memoria", "selected_ship", 77);
        b.set_num("Memoria", "selected_button", 4001);
    });
    for (int skin : {1001, 2001, 3001}) EXPECT_EQ(look(s, skin), Look::Owned) << skin;
    // The fire button's first skin shows the frame: its number is one of the entity's copies.
    EXPECT_EQ(look(s, 4001), Look::Selected);
    s.tap(*slot(s, 1001));
    EXPECT_EQ(look(s, 1001), Look::Selected);
}

// The whole text has to read as a number: "1.0" counts as owned, but "1x" gives 0 and not its
// leading 1.
TEST(Inventory, OwnershipIsTheNumberOne) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c :
         {Case{"1", 1}, Case{"0", 0}, Case{"", 0}, Case{"yes", 0}, Case{"1.0", 1}, Case{"1x", 0}})
        EXPECT_EQ(ownership_value(c.text), c.value) << c.text;
}

TEST(Inventory, ABoxTileOpensOnlyWithBoxesLeft) {
    for (double count : {0.0, 2.0}) {
        SCOPED_TRACE(count);
        Inventory s([=](SaveFile::Block& b) { b.set_num("Memoria", "b_ship_qty", count); });
        Cajas* ship = nullptr;
        for (Cajas* c : s.w().all<Cajas>())
            if (c->box == 12) ship = c;
        ASSERT_NE(ship, nullptr);
        EXPECT_TRUE(s.drew_text("Qty: " + std::to_string(static_cast<int>(count))));
        s.w().state.usarcaja = 0;
        s.tap(*ship);
        EXPECT_EQ(s.w().state.usarcaja, 2);
        EXPECT_EQ(s.w().screen(), count > 0 ? "openlootbox" : "inventario1");
        if (count == 0) {
            EXPECT_GT(s.w().particles.count(), 0u);  // the firework, and only that
            // An empty tile looks it: its card is dimmed.
            bool dimmed = false;
            for (const auto& c : s.w().draw_list().cmds)
                if (const auto* sp = std::get_if<SpriteCmd>(&c);
                    sp && sp->art == Art::InventoryCard && sp->x == static_cast<float>(ship->x))
                    dimmed = sp->alpha < 1;
            EXPECT_TRUE(dimmed);
        }
    }
}

// Whether the worn-skin mark sits in the slot's corner.
bool marked(Screen& s, int skin) {
    const Inventario* e = slot(s, skin);
    if (!e) throw std::runtime_error("no slot shows " + std::to_string(skin));
    for (const auto& c : s.w().draw_list().cmds)
        if (const auto* sp = std::get_if<SpriteCmd>(&c); sp && sp->art == Art::Particle &&
                                                         sp->x == static_cast<float>(e->x + 54) &&
                                                         sp->y == static_cast<float>(e->y + 10))
            return true;
    return false;
}

// The skin each series wears is marked from the first frame, before any selection is stored
// (the selection frame of the rules shows only a stored one), and the mark follows an equip tap.
TEST(Inventory, TheWornSkinOfEachSeriesIsMarkedFromTheFirstFrame) {
    Inventory s([](SaveFile::Block& b) { b.set_text("Memoria", "1003", "1"); });
    EXPECT_TRUE(s.drew_text("INVENTORY"));
    for (int skin : first_page()) EXPECT_EQ(marked(s, skin), skin % 1000 == 1) << skin;
    s.tap(*slot(s, 1003));
    EXPECT_TRUE(marked(s, 1003));
    EXPECT_FALSE(marked(s, 1001));
    EXPECT_TRUE(marked(s, 2001));
}

// A tap on a locked skin says where it comes from, for a moment; an owned one's tap does not.
TEST(Inventory, ALockedSkinsTapSaysFindItInABoxForAMoment) {
    Inventory s;
    s.tap(*slot(s, 1001));
    EXPECT_FALSE(s.drew_text("Find it in a box"));
    s.tap(*slot(s, 2004));
    EXPECT_TRUE(s.drew_text("Find it in a box"));
    EXPECT_EQ(look(s, 2004), Look::Locked);
    s.step(60);
    EXPECT_TRUE(s.drew_text("Find it in a box"));
    s.step(40);
    EXPECT_FALSE(s.drew_text("Find it in a box"));
}

}  // namespace
}  // namespace velkoran
