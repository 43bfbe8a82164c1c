// The shop: purchases at the price boundary, each tile's own counts, the points display and
// the free box, which does nothing while no video can be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/fonts/font_set.h"
#include "game/economy/box_kinds.h"
#include "game/economy/cajas.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/support/temp_folder.h"

namespace velkoran {
namespace {

using economy_test::Screen;

Screen shop(double money, double random_qty = 0) {
    return Screen("tienda", [=](SaveFile::Block& b) {
        b.set_num("M", "Money", money);
        if (random_qty > 0) b.set_num("Memoria", "b_random_qty", random_qty);
    });
}

Cajas& tile(Screen& s, int box) {
    for (Cajas* c : s.w().all<Cajas>())
        if (c->box == box) return *c;
    throw std::runtime_error("no tile " + std::to_string(box));
}

TEST(Shop, ATileSellsWhenThePointsReachItsPrice) {
    struct Case {
        double money;
        int box;
        const char* key;
        bool sells;
    };
    const Case cases[] = {
        {2500, 1, "b_random_qty", true},  {2499, 1, "b_random_qty", false},
        {2599, 4, "b_button_qty", false}, {2600, 4, "b_button_qty", true},
        {3000, 2, "b_ship_qty", true},    {2999, 3, "b_blaster_qty", false},
        {3000, 3, "b_blaster_qty", true},
    };
    const double prices[] = {0, 2500, 3000, 3000, 2600};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " with " + std::to_string(c.money));
        Screen s = shop(c.money);
        s.tap(tile(s, c.box));
        const double left = c.sells ? c.money - prices[c.box] : c.money;
        EXPECT_DOUBLE_EQ(s.w().state.puntostotales, left);
        // Stored at once, or not at all.
        if (c.sells) {
            EXPECT_DOUBLE_EQ(s.num("M", "Money"), left);
            EXPECT_DOUBLE_EQ(s.num("Memoria", c.key), 1);
            EXPECT_GT(s.w().particles.count(), 0u);
        } else {
            EXPECT_DOUBLE_EQ(s.num("Memoria", c.key), -999);  // never written
            EXPECT_EQ(s.w().particles.count(), 0u);
        }
        EXPECT_TRUE(s.drew_text("Points: " + std::to_string(static_cast<int>(left))));
    }
}

// The box sprite drawn on a tile (at its point, 12 px down), and how it is drawn.
const SpriteCmd* box_drawn(Screen& s, const Cajas& c) {
    for (const auto& cmd : s.w().draw_list().cmds)
        if (const auto* sp = std::get_if<SpriteCmd>(&cmd))
            if (sp->art == Art::LootBox && sp->x == static_cast<float>(c.x)) {
                if (sp->y == static_cast<float>(c.y + 12)) return sp;
            }
    return nullptr;
}

TEST(Shop, ATileThePointsCannotPayForIsDimmedAndBuysNothing) {
    Screen s = shop(2700);  // enough for Random (2500) and Button (2600), not Ship or Blaster
    for (const auto& [box, dim] : {std::pair{1, false}, std::pair{4, false}, std::pair{2, true},
                                   std::pair{3, true}, std::pair{5, false}}) {
        SCOPED_TRACE(box);
        const SpriteCmd* drawn = box_drawn(s, tile(s, box));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->alpha < 1, dim);
    }
    s.tap(tile(s, 2));
    EXPECT_DOUBLE_EQ(s.w().state.puntostotales, 2700);
    EXPECT_EQ(s.w().particles.count(), 0u);
    s.tap(tile(s, 1));  // the bank falls to 200: now Button is out of reach as well
    EXPECT_LT(box_drawn(s, tile(s, 4))->alpha, 1);
}

// A purchase says what it bought: "+1 Ship BOX" rises from the tile for a moment and the points
// flash white; a tap that buys nothing shows neither. The screen carries its title.
TEST(Shop, APurchaseRisesFromItsTileAndPulsesThePoints) {
    Screen s = shop(3000);
    const auto points_blue = [&]() -> int {
        for (const auto& c : s.w().draw_list().cmds)
            if (const auto* t = std::get_if<TextCmd>(&c); t && t->text.rfind("Points: ", 0) == 0)
                return t->style.color.b;
        return -1;
    };
    EXPECT_TRUE(s.drew_text("SHOP"));
    EXPECT_EQ(points_blue(), 0) << "yellow";
    s.tap(tile(s, 2));
    EXPECT_TRUE(s.drew_text("+1 Ship BOX"));
    EXPECT_FALSE(s.drew_text("+1 Random BOX"));
    EXPECT_GT(points_blue(), 100) << "the points flash toward white";
    s.step(60);
    EXPECT_FALSE(s.drew_text("+1 Ship BOX"));
    EXPECT_EQ(points_blue(), 0);
    s.tap(tile(s, 2));  // no points left: nothing bought, nothing shown
    EXPECT_FALSE(s.drew_text("+1 Ship BOX"));
    EXPECT_EQ(points_blue(), 0);
}

TEST(Shop, ExactlyEnoughBuysOnceThenNothing) {
    Screen s = shop(2500);
    s.tap(tile(s, 1));
    s.tap(tile(s, 1));
    EXPECT_DOUBLE_EQ(s.w().state.puntostotales, 0);
    EXPECT_DOUBLE_EQ(s.num("Memoria", "b_random_qty"), 1);
    EXPECT_TRUE(s.drew_text("Points: 0"));
    EXPECT_TRUE(s.drew_text("Inventory: 1"));
}

TEST(Shop, EachTileKeepsItsOwnCountsUntilTheShopIsEnteredAgain) {
    Screen s = shop(10000, 2);
    s.tap(tile(s, 1));
    EXPECT_DOUBLE_EQ(tile(s, 1).box_random_qty, 3);
    EXPECT_DOUBLE_EQ(tile(s, 5).box_random_qty, 2);  // the free tile read 2 at entry
    s.enter("tienda");
    EXPECT_DOUBLE_EQ(tile(s, 1).box_random_qty, 3);
    EXPECT_DOUBLE_EQ(tile(s, 5).box_random_qty, 3);
    EXPECT_DOUBLE_EQ(s.w().state.puntostotales, 7500);
    EXPECT_TRUE(s.drew_text("Points: 7500"));
}

// Two copies of the game on one save folder, both in the shop since the points were 1,000,000:
// each purchase is worked out from what is stored at that moment, so the 200 purchases spend
// exactly 200 prices, for exactly 200 boxes, whichever copy made them. The copy whose screen
// still shows points that the other spent is refused and shown what is left.
TEST(Shop, TwoCopiesOnOneSaveFolderLoseNoPurchaseAndGiveNoFreeBox) {
    TempFolder dir;
    FolderStorage storage_a(dir.path()), storage_b(dir.path());
    Session a({.screen = "tienda"}), b({.screen = "tienda"});
    a.world().save.use(&storage_a);
    b.world().save.use(&storage_b);
    a.world().save.open().set_num("M", "Money", 1000000);
    a.step();
    b.step();
    auto tap = [](Session& s, int box) {
        for (Cajas* c : s.world().all<Cajas>())
            if (c->box == box) {
                const Rect r = *c->bbox();
                const double x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
                s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, x, y}});
                s.step({InputEvent{InputEvent::Type::TouchUp, Key::Left, 1, x, y}});
            }
    };
    for (int i = 0; i < 100; ++i) {
        tap(a, 1);
        tap(b, 1);
    }
    auto stored = [&](std::string_view section, std::string_view key) {
        return a.world().save.open().num(section, key, -1);
    };
    EXPECT_DOUBLE_EQ(stored("M", "Money"), 1000000 - 200 * 2500);
    EXPECT_DOUBLE_EQ(stored("Memoria", "b_random_qty"), 200);
    EXPECT_DOUBLE_EQ(b.world().state.puntostotales, 500000);

    // B spends all but 1000 behind A's back: A's screen still says 502500 (what was left
    // after its own last purchase), the store says 1000.
    b.world().save.open().set_num("M", "Money", 1000);
    EXPECT_DOUBLE_EQ(a.world().state.puntostotales, 502500);
    tap(a, 2);
    EXPECT_DOUBLE_EQ(stored("M", "Money"), 1000);
    EXPECT_DOUBLE_EQ(stored("Memoria", "b_ship_qty"), -1) << "never written";
    EXPECT_DOUBLE_EQ(a.world().state.puntostotales, 1000);
    a.step();
    bool shown = false;
    for (const auto& c : a.world().draw_list().cmds)
        if (const auto* t = std::get_if<TextCmd>(&c); t && t->text == "Points: 1000") shown = true;
    EXPECT_TRUE(shown);
}

TEST(Shop, TilesShowTheirTitlesPricesAndCounts) {
    Screen s = shop(0, 4);
    for (const char* t : {"Random BOX", "Ship BOX", "Blaster BOX", "Button BOX", "FREE Random BOX",
                          "Price: 2500", "Price: 3000", "Price: 2600", "LET SEE AN ADD",
                          "Inventory: 4", "Inventory: 0", "Points: 0"})
        EXPECT_TRUE(s.drew_text(t)) << t;
    // The creation order: Ship, Blaster, Button, Random, free; a fresh tile resets usarcaja.
    std::vector<int> boxes;
    for (Cajas* c : s.w().all<Cajas>()) boxes.push_back(c->box);
    EXPECT_EQ(boxes, (std::vector<int>{2, 3, 4, 1, 5}));
}

// The economy screens print the whole number at or below a value, every digit of it, at any
// magnitude a save file holds; a number too long for its card or the screen is drawn smaller
// to stay inside, never cut short.
TEST(EconomyNumbers, EveryDigitOfTheWholeValueInsideItsTile) {
    struct Case {
        double value;
        const char* whole;
    };
    const Case cases[] = {
        {12.9, "12"},
        {999999, "999999"},
        {1234567, "1234567"},
        {9223372036854775808.0, "9223372036854775808"},
        {1.7976931348623157e308,
         "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895"
         "5863276687817154045895351438246423432132688946418276846754670353751698604991057655128207"
         "6245490090389328944075868508455133942304583236903222948165808559332123348274797826204144"
         "723168738177180919299881250404026184124858368"},
        {-5.5e20, "-550000000000000000000"},
        {-0.5, "-1"},
    };
    std::string err;
    const auto fonts = FontSet::load(1, &err);
    ASSERT_NE(fonts, nullptr) << err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whole);
        for (const char* screen : {"tienda", "inventario1"}) {
            Screen s(screen, [&](SaveFile::Block& b) {
                b.set_num("M", "Money", c.value);
                b.set_num("Memoria", "b_random_qty", c.value);
            });
            if (std::string(screen) == "tienda") {
                EXPECT_TRUE(s.drew_text(std::string("Points: ") + c.whole));
                EXPECT_TRUE(s.drew_text(std::string("Inventory: ") + c.whole));
            } else {
                EXPECT_TRUE(s.drew_text(std::string("Qty: ") + c.whole));
            }
            // Every text of a tile lies inside its card, and the points inside the screen.
            for (const auto& cmd : s.w().draw_list().cmds) {
                const auto* t = std::get_if<TextCmd>(&cmd);
                if (!t) continue;
                float left = 1e9f, right = -1e9f;
                for (const GlyphQuad& q : fonts->layout(t->text, t->x, t->y, t->style)) {
                    left = std::min(left, q.dx);
                    right = std::max(right, q.dx + q.dw);
                }
                SCOPED_TRACE(t->text);
                EXPECT_GE(left, 0);
                EXPECT_LE(right, kRoomWidth);
                for (Cajas* tile : s.w().all<Cajas>()) {
                    const Rect card = *tile->bbox();
                    if (t->x != static_cast<float>(tile->x) || t->y < card.top ||
                        t->y > card.bottom)
                        continue;
                    const double half = art_info(tile->box == kFreeRandomTile ? Art::ShopCardWide
                                                 : tile->open_box             ? Art::InventoryCard
                                                                              : Art::ShopCard)
                                            .w /
                                        2.0;
                    EXPECT_GE(left, tile->x - half + 4);
                    EXPECT_LE(right, tile->x + half - 4);
                }
            }
        }
    }
}

TEST(Shop, TheFreeTileWithoutAReadyVideoDoesNothing) {
    Screen s = shop(0, 1);
    s.s.record_trace();
    const std::vector<std::string> before = s.texts();
    s.tap(tile(s, 5));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.texts(), before) << "no word on any tile, the offer stands";
        s.step();
    }
    EXPECT_TRUE(s.drew_text("LET SEE AN ADD"));
    EXPECT_DOUBLE_EQ(s.num("Memoria", "b_random_qty"), 1);
    EXPECT_EQ(s.w().particles.count(), 0u);
    EXPECT_EQ(s.w().screen(), "tienda");
    for (const auto& l : s.s.trace().lines()) {
        EXPECT_EQ(l.find(R"("ev":"sound")"), std::string::npos) << l;
        EXPECT_EQ(l.find(R"("ev":"save")"), std::string::npos) << l;
    }
}

}  // namespace
}  // namespace velkoran
