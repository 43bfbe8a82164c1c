// The ad controller: what it asks of the ad service at its creation, where it puts the banner
// on each screen, the reward of a watched video, the close, and events that are not what they
// should be.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/ads/banner.h"
#include "tests/game/ads/ads_fixture.h"

namespace velkoran {
namespace {

using ads_test::AdScreen;
using ads_test::banner_load;
using ads_test::typed;
using ads_test::watched;

TEST(Banner, AddsTheBannerThenLoadsAVideoWithTheConfiguredUnits) {
    for (const char* screen : {"menu", "tienda", "inventario1"}) {
        AdScreen a(screen);
        // The shop's backdrop hides the old banner before the controller adds the new one.
        std::vector<std::string> want;
        if (std::string(screen) != "inventario1") want.emplace_back("hide");
        want.emplace_back("add_banner unit-b 6");
        want.emplace_back("load_video unit-v");
        EXPECT_EQ(a.ads.calls, want) << screen;
    }
}

TEST(Banner, ALoadedBannerGoesToTheFootOfTheDisplayOnTheInventoryAndTheShop) {
    for (const char* screen : {"tienda", "inventario1"}) {
        AdScreen a(screen);
        a.ads.calls.clear();
        a.send({banner_load()});
        // Centred on a 1080 x 1920 display, a 960 x 150 banner: x 60, y 1770.
        EXPECT_EQ(a.ads.calls, std::vector<std::string>{"move 60 1770"}) << screen;
    }
}

TEST(Banner, ABannerEventThatIsNotALoadLeavesTheBannerWhereItIs) {
    const std::vector<AdEvent> cases{
        banner_load(0),
        banner_load(1, 9818),
        {{"type", "banner_load"}, {"id", "9817"}, {"loaded", 1.0}},  // the id as a text
        {{"type", "banner_load"}, {"loaded", 1.0}},                  // no id
        {{"type", "banner_load"}, {"id", 9817.0}},                   // no loaded
        {{"id", 9817.0}, {"loaded", 1.0}},                           // no type
        {{"type", "rewardedvideo_adopened"}, {"id", 9817.0}, {"loaded", 1.0}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        AdScreen a("tienda");
        a.ads.calls.clear();
        a.send({cases[i]});
        EXPECT_TRUE(a.ads.calls.empty()) << "case " << i;
    }
}

TEST(Banner, AnyEventOnAnotherScreenHidesTheBannerInsteadOfPlacingIt) {
    AdScreen a("menu");
    for (const AdEvent& e : {banner_load(), typed("no_such_type"), AdEvent{}}) {
        a.ads.calls.clear();
        a.send({e});
        EXPECT_EQ(a.ads.calls, std::vector<std::string>{"hide"});
    }
}

TEST(Banner, AWatchedVideoAddsItsAmountAndTheShopShowsItAfterTheClose) {
    AdScreen a("tienda", 2);
    a.send({watched(1)});
    EXPECT_DOUBLE_EQ(a.random_qty(), 3);  // stored at once, before any close
    // The tiles keep the count they read at entry until the close restarts the screen.
    EXPECT_DOUBLE_EQ(a.tile(1)->box_random_qty, 2);
    a.ads.calls.clear();
    a.send({typed("rewardedvideo_adclosed")});
    EXPECT_EQ(a.w().screen(), "tienda");
    // The close reloads, then the fresh shop's controller adds its banner and loads again.
    ASSERT_FALSE(a.ads.calls.empty());
    EXPECT_EQ(a.ads.calls.front(), "load_video unit-v");
    EXPECT_DOUBLE_EQ(a.tile(1)->box_random_qty, 3);
    EXPECT_DOUBLE_EQ(a.tile(5)->box_random_qty, 3);
    a.s.step();
    int shown = 0;
    for (const auto& c : a.w().draw_list().cmds)
        if (const auto* t = std::get_if<TextCmd>(&c); t && t->text == "Inventory: 3") ++shown;
    EXPECT_EQ(shown, 2);  // the Random tile and the free tile
}

// A reward that comes after the close, when the shop has already been made again: the next
// purchase adds to the count stored now, so the reward is kept, and the tile shows it.
TEST(Banner, ARewardAfterTheCloseIsKeptByTheNextPurchase) {
    AdScreen a("tienda");
    a.w().save.open().set_num("M", "Money", 10000);
    a.send({typed("rewardedvideo_adclosed")});
    a.send({watched(5)});
    EXPECT_DOUBLE_EQ(a.random_qty(), 5);
    const Rect b = *a.tile(1)->bbox();
    const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    a.s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, x, y}});
    a.s.step({InputEvent{InputEvent::Type::TouchUp, Key::Left, 1, x, y}});
    EXPECT_DOUBLE_EQ(a.random_qty(), 6);
    EXPECT_DOUBLE_EQ(a.tile(1)->box_random_qty, 6);
    EXPECT_DOUBLE_EQ(a.w().save.open().num("M", "Money", 0), 7500);
}

TEST(Banner, TwoWatchedEventsBeforeTheCloseGrantBoth) {
    AdScreen a("tienda");
    a.send({watched(1), watched(2)});
    a.send({typed("rewardedvideo_adclosed")});
    EXPECT_DOUBLE_EQ(a.random_qty(), 3);
}

TEST(Banner, AVideoClosedBeforeItCountsGrantsNothingButStillRestartsAndReloads) {
    AdScreen a("tienda", 1);
    a.send({typed("rewardedvideo_adopened"), typed("rewardedvideo_videostarted")});
    a.ads.calls.clear();
    const auto first_tile = a.tile(5)->id;
    a.send({typed("rewardedvideo_adclosed")});
    EXPECT_DOUBLE_EQ(a.random_qty(), 1);
    EXPECT_NE(a.tile(5)->id, first_tile);  // a fresh shop
    EXPECT_EQ(a.ads.count("load_video"), 2);
}

TEST(Banner, SaysEachStepOfTheVideoInTheTraceBeforeItsAction) {
    AdScreen a("inventario1");
    a.s.record_trace();
    a.send({typed("rewardedvideo_adopened"), typed("rewardedvideo_videostarted"), watched(1),
            typed("rewardedvideo_adclosed")});
    std::vector<std::string> said;
    bool saved_after_message = false;
    for (const auto& line : a.s.trace().lines()) {
        if (line.find("\"ev\":\"debug\"") != std::string::npos) {
            const auto at = line.find("\"msg\":\"") + 7;
            said.push_back(line.substr(at, line.find('"', at) - at));
        }
        if (line.find("\"key\":\"b_random_qty\"") != std::string::npos)
            saved_after_message = said.size() == 3;
    }
    EXPECT_EQ(said, (std::vector<std::string>{"Rewards Video Opened", "Rewards Video Started",
                                              "Rewards Video Watched", "Rewards Video Closed"}));
    EXPECT_TRUE(saved_after_message);
}

TEST(Banner, MalformedEventsChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<AdEvent> cases{
        {},                                                    // nothing at all
        {{"amount", 1.0}},                                     // no type
        {{"type", 7.0}, {"amount", 1.0}},                      // a type that is a number
        {{"type", "REWARDEDVIDEO_WATCHED"}, {"amount", 1.0}},  // an unknown type
        {{"type", "rewardedvideo_watched"}},                   // no amount
        {{"type", "rewardedvideo_watched"}, {"amount", "1"}},  // a text amount
        watched(nan),
        watched(inf),
        watched(-inf),
        watched(-1),
        watched(0.5),
        watched(kMaxReward + 1),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        AdScreen a("tienda", 4);
        const auto tile = a.tile(5)->id;
        a.ads.calls.clear();
        a.send({cases[i]});
        a.s.step();
        EXPECT_DOUBLE_EQ(a.random_qty(), 4) << "case " << i;
        EXPECT_EQ(a.tile(5)->id, tile) << "case " << i;  // no restart
        EXPECT_TRUE(a.ads.calls.empty()) << "case " << i;
    }
}

TEST(Banner, TheFreeTileStartsAVideoOnlyWhenItIsReady) {
    for (const char* status : {"Not loaded", "Loading", "ready", ""}) {
        AdScreen a("tienda");
        a.ads.status = status;
        const Rect b = *a.tile(5)->bbox();
        a.s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, (b.left + b.right) / 2,
                             (b.top + b.bottom) / 2}});
        EXPECT_EQ(a.ads.count("show_video"), 0) << status;
    }
    AdScreen a("tienda");
    a.ads.status = "Ready";
    const Rect b = *a.tile(5)->bbox();
    a.s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, (b.left + b.right) / 2,
                         (b.top + b.bottom) / 2}});
    EXPECT_EQ(a.ads.count("show_video"), 1);
}

}  // namespace
}  // namespace velkoran
