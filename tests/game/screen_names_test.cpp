// The code names screens through constants: each is one of the game's screens, and every
// screen of the game has one.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/session.h"
#include "game/game.h"
#include "game/screen_names.h"

namespace velkoran {
namespace {

TEST(ScreenNames, NameEveryScreenOfTheGameAndNoOther) {
    std::set<std::string> named{kMenuScreen,      kFlightScreen,      kOptionsScreen, kShopScreen,
                                kInventoryScreen, kOpenLootboxScreen, kEndingScreen};
    named.insert(kLevelPageScreens.begin(), kLevelPageScreens.end());
    std::set<std::string> screens;
    for (const ScreenDef& s : game_screens().screens) screens.insert(s.name);
    EXPECT_EQ(named, screens);
}

TEST(ScreenNames, AnUnknownNameIsLoudAndTheScreenStays) {
    Session s({.screen = kMenuScreen});
    s.record_trace();
    s.step();
#ifndef NDEBUG
    EXPECT_THROW(s.world().goto_screen("menuu"), std::logic_error);
#else
    s.world().goto_screen("menuu");
#endif
    s.step();
    EXPECT_EQ(s.world().screen(), kMenuScreen);
    bool noted = false;
    for (const std::string& line : s.trace().lines())
        noted |= line.find("no screen named menuu") != std::string::npos;
    EXPECT_TRUE(noted) << "the trace says which name it was";
}

}  // namespace
}  // namespace velkoran
