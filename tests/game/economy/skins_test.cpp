// The skin catalogue and the appearance hook: which art each skin number stands for, which skin a
// stored selection dresses an entity in, and the ship wearing it on the flight screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "app/session.h"
#include "game/economy/equipped_skin.h"
#include "game/economy/lootboxe_list.h"
#include "game/player/ship.h"

namespace velkoran {
namespace {

// The catalogue test loops over this list, so a series left out of it would have none of its skins
// checked for a missing art, a repeat, frames or size.
constexpr SkinSeries kAllSeries[] = {SkinSeries::Ship, SkinSeries::Blaster, SkinSeries::Button,
                                     SkinSeries::Button2};

// One set collects the arts of all four series, so an art repeated in another series is caught as
// well as one repeated within its own.
TEST(SkinCatalogue, FortyDistinctArtsWithTheFramesTheirEntitiesUse) {
    std::set<Art> seen;
    for (SkinSeries s : kAllSeries) {
        for (int i = 1; i <= kSkinsPerSeries; ++i) {
            const int skin = skin_number(s, i);
            SCOPED_TRACE(skin);
            const Art art = lootboxe_list()[skin];
            // An assert, not an expect: the test stops before Art::None reaches the set or
            // art_info.
            ASSERT_NE(art, Art::None);
            EXPECT_TRUE(seen.insert(art).second) << "two skins share " << art_name(art);
            const int frames = art_info(art).frames;
            switch (s) {
                case SkinSeries::Ship:
                    EXPECT_GT(frames, 1);
                    break;  // animated
                case SkinSeries::Blaster:
                    // A shot's skin may be a still picture, while a ship's needs at least two
                    // frames.
                    EXPECT_GE(frames, 1);
                    break;
                case SkinSeries::Button:
                    EXPECT_EQ(frames, 2);
                    break;
                case SkinSeries::Button2:
                    EXPECT_EQ(frames, 6);
                    break;
            }
        }
        // The ship's and the buttons' skins have the size of their series' first, so a button's
        // tap area and the ship's place do not depend on the skin. (The shot keeps a fixed box.)
        if (s == SkinSeries::Blaster) continue;
        // The series' first skin is the reference, so the loop below starts at 2.
        const ArtInfo first = art_info(lootboxe_list()[first_skin(s)]);
        for (int i = 2; i <= kSkinsPerSeries; ++i) {
            const ArtInfo info = art_info(lootboxe_list()[skin_number(s, i)]);
            EXPECT_EQ(info.w, first.w);
            EXPECT_EQ(info.h, first.h);
        }
    }
    // The loop above would still pass if two arts of one series changed places; these fixed pairs
    // tie numbers to arts.
    EXPECT_EQ(lootboxe_list()[1001], Art::Ship1001);
    EXPECT_EQ(lootboxe_list()[1007], Art::Ship1007);
    EXPECT_EQ(lootboxe_list()[2001], Art::DisparoNave2001);
    EXPECT_EQ(lootboxe_list()[4010], Art::BotonDisparo4010);
    // The neighbours of a valid range, such as 1000 and 1011 around 1001 to 1010, give Art::None,
    // as do zero, a negative and numbers past the last series.
    for (int n : {0, -1001, 1000, 1011, 2000, 4011, 5001, 10001}) {
        EXPECT_EQ(lootboxe_list()[n], Art::None) << n;
    }
}

// A number is worn only if it is whole and lies in the asked series. 2005 is a real blaster skin,
// yet asked for the ship it gives 1001; 1003.5 also gives 1001 and is not cut down to 1003.
TEST(SkinCatalogue, AStoredSelectionOutsideItsSeriesDressesInTheFirstSkin) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        SkinSeries series;
        // A double, as the save's numbers are: NaN and 1e300 can arrive here, and converting
        // either to int is undefined behaviour in C++.
        double stored;
        int worn;
    } cases[] = {
        {SkinSeries::Ship, 1001, 1001},    {SkinSeries::Ship, 1007, 1007},
        {SkinSeries::Ship, 1010, 1010},    {SkinSeries::Ship, 1011, 1001},
        {SkinSeries::Ship, 1000, 1001},    {SkinSeries::Ship, 2005, 1001},
        {SkinSeries::Ship, 0, 1001},       {SkinSeries::Ship, -1005, 1001},
        {SkinSeries::Ship, 1003.5, 1001},  {SkinSeries::Ship, kNaN, 1001},
        {SkinSeries::Ship, 1e300, 1001},   {SkinSeries::Blaster, 2005, 2005},
        {SkinSeries::Blaster, 1005, 2001}, {SkinSeries::Button, 3010, 3010},
        {SkinSeries::Button, 4003, 3001},  {SkinSeries::Button2, 4003, 4003},
        {SkinSeries::Button2, 3003, 4001},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skin_in_series(c.series, c.stored), c.worn)
            << "series " << static_cast<int>(c.series) << " stored " << c.stored;
    }
}

// The session is built but not stepped, so a test can store a selection before the first step, in
// time for the ship to wear it.
struct SkinHook : ::testing::Test {
    Session s{{.screen = "n1", .level = 1, .invincible = true}};
    void store(std::string_view key, double v) { s.world().save.open().set_num("Memoria", key, v); }
    Art ship_art() {
        // With no ship the result is Art::None, so the comparison fails instead of a null pointer
        // being followed.
        Ship* ship = s.world().first<Ship>();
        return ship ? ship->sprite.art : Art::None;
    }
};

TEST_F(SkinHook, AnEmptySaveFileFliesTheFirstSkinOfEverySeries) {
    s.step();
    EXPECT_EQ(ship_art(), Art::Ship1001);
    EXPECT_EQ(equipped_art(s.world(), SkinSeries::Blaster), Art::DisparoNave2001);
    EXPECT_EQ(equipped_art(s.world(), SkinSeries::Button), Art::BotonAcelerar3001);
    EXPECT_EQ(equipped_art(s.world(), SkinSeries::Button2), Art::BotonDisparo4001);
}

TEST_F(SkinHook, EachSeriesReadsItsOwnSelectionKey) {
    // None of the four is its series' first skin, so reading the wrong key shows: the blaster
    // given 1007 would fall back to 2001, not 2005.
    store("selected_ship", 1007);
    store("selected_blaster", 2005);
    store("selected_button", 3009);
    store("selected_button2", 4003);
    s.step();
    EXPECT_EQ(ship_art(), Art::Ship1007);
    EXPECT_EQ(s.world().first<Ship>()->sprite.xscale, 1.4);
    EXPECT_EQ(equipped_art(s.world(), SkinSeries::Blaster), Art::DisparoNave2005);
    EXPECT_EQ(equipped_art(s.world(), SkinSeries::Button), Art::BotonAcelerar3009);
    EXPECT_EQ(equipped_art(s.world(), SkinSeries::Button2), Art::BotonDisparo4003);
}

TEST_F(SkinHook, AnErasedSkinStillDressesTheShipAndOnlyFromItsNextCreation) {
    store("selected_ship", 1004);
    s.world().save.open().erase_progress();
    // The erase has set skin 1004's own entry to "0", while selected_ship still holds 1004; the
    // step below shows that the selection alone decides the look.
    ASSERT_EQ(s.world().save.open().text("Memoria", "1004", "?"), "0");
    s.step();
    EXPECT_EQ(ship_art(), Art::Ship1004);
    // The art is taken at creation: a new selection waits for the next start of the flight.
    store("selected_ship", 1009);
    s.step();
    EXPECT_EQ(ship_art(), Art::Ship1004);
}

// 2003 belongs to the blaster series. This takes the fallback all the way from the save to the
// ship's sprite, where the table of cases above calls skin_in_series directly.
TEST_F(SkinHook, AHandEditedSelectionDressesTheShipInTheFirstSkin) {
    store("selected_ship", 2003);
    s.step();
    EXPECT_EQ(ship_art(), Art::Ship1001);
}

}  // namespace
}  // namespace velkoran
