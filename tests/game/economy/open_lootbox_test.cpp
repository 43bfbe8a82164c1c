// The loot-box opening: the four taps, the two writes a frame apart, the return to the
// inventory, and the draw by box kind.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "core/random.h"
#include "game/economy/cajas.h"
#include "game/economy/open_lootbox.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/support/temp_folder.h"

namespace velkoran {
namespace {

using economy_test::Screen;

// The opening of a box of `kind`, entered the way the inventory enters it.
struct Opening {
    // Seeds the count, runs `more` in the same save block, then taps the tile numbered 10 plus the
    // kind, so kind 2 taps tile 12. Going through the tile matters, because the tap is what tells
    // the opening which kind it holds.
    Opening(int kind, const std::string& count_key, double count,
            const std::function<void(SaveFile::Block&)>& more = {})
        : s("inventario1", [&](SaveFile::Block& b) {
              b.set_num("Memoria", count_key, count);
              if (more) more(b);
          }) {
        Cajas* tile = nullptr;
        for (Cajas* c : s.w().all<Cajas>())
            if (c->box == 10 + kind) tile = c;
        s.tap(*tile);  // the inventory goes, and its tiles with it
        EXPECT_EQ(s.w().screen(), "openlootbox");
    }
    // Looked up afresh on each call, and valid only while the opening screen is up.
    OpenLootbox& box() { return *s.w().first<OpenLootbox>(); }
    // Spelling and line break must match the drawn text exactly, since drew_text compares whole
    // strings.
    std::string prompt(int n) { return "Prees " + std::to_string(n) + "\n time(s) to open"; }
    Screen s;
};

TEST(LootBoxOpening, FourTapsCountDownThenRevealTheSkin) {
    Opening o(2, "b_ship_qty", 1);
    EXPECT_TRUE(o.s.drew_text(o.prompt(4)));
    // Read before the first tap, because that tap already changes the speed.
    const double normal = o.box().sprite.anim_speed;
    const double fast = 6 * kBoxAnimRate;

    o.s.tap(o.box());
    EXPECT_TRUE(o.s.drew_text(o.prompt(3)));
    EXPECT_DOUBLE_EQ(o.box().sprite.anim_speed, fast);
    EXPECT_DOUBLE_EQ(normal, kBoxAnimRate);
    EXPECT_GT(o.s.w().particles.count(), 0u);

    // A jump lands on its frame in the tap phase; the same frame's animation then moves on.
    o.s.s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, 240, 530}});
    // The touch is sent as one frame, not through tap(), whose release frame would move the
    // animation a second step past 8.
    EXPECT_DOUBLE_EQ(o.box().sprite.frame, 8 + fast);
    EXPECT_TRUE(o.s.drew_text(o.prompt(2)));
    o.s.step();
    o.s.s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, 240, 530}});
    EXPECT_DOUBLE_EQ(o.box().sprite.frame, 10 + fast);
    EXPECT_TRUE(o.s.drew_text(o.prompt(1)));
    o.s.step();

    o.s.tap(o.box());
    const int skin = o.box().random_number_skin;
    // A box of kind 2 draws from the ship series only, 1001 to 1010.
    EXPECT_GE(skin, 1001);
    EXPECT_LE(skin, 1010);
    EXPECT_EQ(o.box().sprite.art, Art::LootBoxOpen);
    EXPECT_TRUE(o.s.drew_text("saving inventory..."));
    EXPECT_FALSE(o.s.drew_text(o.prompt(0)));
    bool revealed = false;
    // The revealed skin is 128 wide and centred on x = 240, so its left edge is at 176. It uses
    // picture 0, while the inventory slots use picture 1.
    for (const StretchCmd& c : o.s.stretches_at(240 - 64, 854.0 / 3))
        revealed = revealed || (c.w == 128 && c.h == 128 && c.frame == 0);
    EXPECT_TRUE(revealed);
}

// With the prize shown, the reveal names its kind and says whether it is new, as it stood
// before this box: a skin owned already is "Already yours", even though the fourth tap has
// just written it owned again.
TEST(LootBoxOpening, TheRevealNamesTheKindAndWhetherItIsNew) {
    struct Case {
        int kind;
        const char* count_key;
        bool own_all;  // every skin the box can give is owned before it opens
    };
    for (const Case c : {Case{2, "b_ship_qty", false}, Case{3, "b_blaster_qty", false},
                         Case{3, "b_blaster_qty", true}, Case{4, "b_button_qty", true},
                         Case{1, "b_random_qty", false}}) {
        SCOPED_TRACE(std::string(c.count_key) + (c.own_all ? " all owned" : ""));
        Opening o(c.kind, c.count_key, 1, [&](SaveFile::Block& b) {
            if (!c.own_all) return;
            for (int series = 1; series <= 4; ++series)
                for (int i = 1; i <= 10; ++i)
                    b.set_text("Memoria", std::to_string(series * 1000 + i), "1");
        });
        for (int i = 0; i < 4; ++i) o.s.tap(o.box());
        const int skin = o.box().random_number_skin;
        const char* kinds[] = {"", "Ship skin", "Shot skin", "Speed button skin",
                               "Fire button skin"};
        EXPECT_TRUE(o.s.drew_text(kinds[skin / 1000])) << skin;
        EXPECT_EQ(skin_kind_name(skin), kinds[skin / 1000]);
        // Only the starter skins (x001) are owned before, unless all are.
        const bool fresh = !c.own_all && skin % 1000 != 1;
        EXPECT_EQ(o.s.drew_text("New!"), fresh) << skin;
        EXPECT_EQ(o.s.drew_text("Already yours"), !fresh) << skin;
        o.s.step(100);  // the words stay until the inventory returns
        EXPECT_TRUE(o.s.drew_text(fresh ? "New!" : "Already yours"));
    }
    EXPECT_EQ(skin_kind_name(0), "");
    EXPECT_EQ(skin_kind_name(1011), "");
}

TEST(LootBoxOpening, OwnershipAndCountOnTheFourthTapAndTheReturnAt300Frames) {
    Opening o(3, "b_blaster_qty", 2);
    for (int i = 0; i < 3; ++i) o.s.tap(o.box());
    o.s.step(60);  // the bursts have faded
    o.s.s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, 240, 530}});
    const std::int64_t fourth = o.s.w().frame();
    const std::string key = std::to_string(o.box().random_number_skin);
    EXPECT_EQ(o.s.text(key), "1");
    // The box is spent in the block that stores its skin, so no other copy of the game can
    // open it again; the screen's own counts follow on the next frame.
    EXPECT_DOUBLE_EQ(o.s.num("Memoria", "b_blaster_qty"), 1);
    EXPECT_DOUBLE_EQ(o.box().count(kBoxBlaster), 2);
    EXPECT_EQ(o.s.w().particles.count(), 0u) << "the smoke starts on the next frame";
    o.s.step();
    EXPECT_DOUBLE_EQ(o.s.num("Memoria", "b_blaster_qty"), 1);
    EXPECT_DOUBLE_EQ(o.box().count(kBoxBlaster), 1);
    EXPECT_GT(o.s.w().particles.count(), 0u);

    // Further taps change nothing, and the return keeps its time.
    const int skin = o.box().random_number_skin;
    o.s.tap(o.box());
    o.s.tap(o.box());
    EXPECT_EQ(o.box().random_number_skin, skin);
    EXPECT_DOUBLE_EQ(o.s.num("Memoria", "b_blaster_qty"), 1);
    while (o.s.w().frame() < fourth + 299) o.s.step();
    EXPECT_EQ(o.s.w().screen(), "openlootbox");
    o.s.step();
    EXPECT_EQ(o.s.w().screen(), "inventario1");
    o.s.step();
    EXPECT_TRUE(o.s.drew_text("Qty: 1"));
}

// All ten ship skins are owned beforehand, so whichever one is drawn is a duplicate. Its ownership
// stays "1" and the count still falls from 1 to 0.
TEST(LootBoxOpening, ASkinAlreadyOwnedStillUsesUpTheBox) {
    Opening o(2, "b_ship_qty", 1, [](SaveFile::Block& b) {
        for (int i = 1; i <= 10; ++i) b.set_text("Memoria", std::to_string(1000 + i), "1");
    });
    for (int i = 0; i < 4; ++i) o.s.tap(o.box());
    EXPECT_EQ(o.s.text(std::to_string(o.box().random_number_skin)), "1");
    EXPECT_DOUBLE_EQ(o.s.num("Memoria", "b_ship_qty"), 0);
    // The release frame of the fourth tap already counts towards the wait, so the inventory has
    // had a frame to draw the new count.
    o.s.step(kReturnFrames);
    ASSERT_EQ(o.s.w().screen(), "inventario1");
    EXPECT_TRUE(o.s.drew_text("Qty: 0"));
}

TEST(LootBoxOpening, EachKindDrawsItsSkinsEquallyOften) {
    struct Case {
        int kind;
        std::vector<int> series;
    };
    // Kind 1 draws from all four series, 40 skins; kinds 2 and 3 from one series, 10 skins; kind 4
    // from both button series, 20 skins.
    const Case cases[] = {{1, {1, 2, 3, 4}}, {2, {1}}, {3, {2}}, {4, {3, 4}}};
    constexpr int kDraws = 40000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fixed seed for each kind makes the counts the same on every run.
        Random r(1234 + static_cast<std::uint64_t>(c.kind));
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) ++seen[draw_skin(r, c.kind)];
        std::map<int, int> expected;
        for (int serie : c.series)
            for (int i = 1; i <= 10; ++i) expected[serie * 1000 + i] = 0;
        // Equal sizes here, with the membership check in the loop, mean that no skin is missing
        // and none is foreign.
        ASSERT_EQ(seen.size(), expected.size());
        const double mean = static_cast<double>(kDraws) / static_cast<double>(expected.size());
        for (const auto& [skin, n] : seen) {
            EXPECT_TRUE(expected.count(skin)) << skin;
            // Five standard deviations of a binomial count: a fair draw never fails this.
            const double p = 1.0 / static_cast<double>(expected.size());
            // For kind 2 the mean is 4000 and the deviation 60, so a count may be off by 300. For
            // kind 1 the mean is 1000 and the margin about 156.
            EXPECT_NEAR(n, mean, 5 * std::sqrt(kDraws * p * (1 - p))) << skin;
        }
    }
    Random r(1);
    // Kinds outside 1 to 4 give 0, which is no skin.
    EXPECT_EQ(draw_skin(r, 0), 0);
    EXPECT_EQ(draw_skin(r, 5), 0);
}

// No tile was tapped, so there is no box kind and the draw gives 0. Nothing may then be stored
// under the key "0" and no box is used up, but the screen must still return to the inventory.
TEST(LootBoxOpening, StartedWithoutABoxKindItStoresNothing) {
    Screen s("openlootbox", [](SaveFile::Block& b) { b.set_num("Memoria", "b_ship_qty", 3); });
    for (int i = 0; i < 4; ++i) s.tap(*s.w().first<OpenLootbox>());
    // Covers the frame after the fourth tap, when the count would be written.
    s.step();
    EXPECT_EQ(s.w().first<OpenLootbox>()->random_number_skin, 0);
    EXPECT_EQ(s.text("0"), "absent");
    EXPECT_DOUBLE_EQ(s.num("Memoria", "b_ship_qty"), 3);
    s.step(kReturnFrames);
    EXPECT_EQ(s.w().screen(), "inventario1");
}

// Two copies of the game on one save folder open the one Ship box there: whichever taps the
// fourth time first gets a skin and the box, the other finds none left, keeps its box closed
// and says so, even one frame later, before the first copy's screen has caught up.
TEST(LootBoxOpening, TwoCopiesOpeningOneBoxDrawOneSkin) {
    for (const bool a_first : {true, false}) {
        SCOPED_TRACE(a_first ? "a first" : "b first");
        TempFolder dir;
        FolderStorage storage_a(dir.path()), storage_b(dir.path());
        {
            SaveFile seed;
            seed.use(&storage_a);
            seed.open().set_num("Memoria", "b_ship_qty", 1);
        }
        auto copy = [&](FolderStorage& st) {
            auto o = std::make_unique<Opening>(2, "b_ship_qty", 1);
            o->s.w().save.set_error_output(nullptr);
            o->s.w().save.use(&st);
            for (int i = 0; i < 3; ++i) o->s.tap(o->box());
            return o;
        };
        auto a = copy(storage_a);
        auto b = copy(storage_b);
        Opening& first = a_first ? *a : *b;
        Opening& second = a_first ? *b : *a;
        const InputEvent down{InputEvent::Type::TouchDown, Key::Left, 1, 240, 530};
        first.s.s.step({down});
        second.s.s.step({down});
        first.s.step(2);
        second.s.step(2);
        EXPECT_EQ(first.box().sprite.art, Art::LootBoxOpen);
        EXPECT_NE(first.box().random_number_skin, 0);
        EXPECT_TRUE(first.s.drew_text("saving inventory..."));
        EXPECT_EQ(second.box().sprite.art, Art::LootBox) << "the box stays closed";
        EXPECT_EQ(second.box().random_number_skin, 0);
        EXPECT_TRUE(second.s.drew_text("No box left"));
        EXPECT_FALSE(second.s.drew_text("saving inventory..."));
        SaveFile check;
        check.use(&storage_a);
        auto r = check.open();
        EXPECT_DOUBLE_EQ(r.num("Memoria", "b_ship_qty", -1), 0);
        int owned = 0;
        for (int i = 1; i <= 10; ++i)
            owned += r.text("Memoria", std::to_string(1000 + i), "0") == "1";
        EXPECT_EQ(owned, 1);
        second.s.step(kReturnFrames);
        EXPECT_EQ(second.s.w().screen(), "inventario1") << "back as after an opening";
    }
}

}  // namespace
}  // namespace velkoran
