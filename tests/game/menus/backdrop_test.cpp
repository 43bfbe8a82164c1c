// The backdrop of the menu-type screens: its stars and its music rules.
#include <gtest/gtest.h>

#include "game/flight/star.h"
#include "game/menus/dep_m.h"
#include "menu_fixture.h"

namespace velkoran::menu_test {
namespace {

TEST(Backdrop, FillsTheScreenAndKeepsStarsFallingAnEighthOfASecondApart) {
    Menus m("menu");
    EXPECT_EQ(m.w().state.vely, 2);
    std::vector<std::int64_t> frames;
    const auto& lines = m.s.trace().lines();
    int at_start = 0;
    m.step(60);
    for (const auto& l : lines) {
        if (l.find(R"("ev":"create","kind":"star")") == std::string::npos) continue;
        const std::int64_t f = std::stoll(l.substr(5));
        if (f == 0 || l.find(R"("y":-16)") == std::string::npos) {
            ++at_start;
            continue;
        }
        frames.push_back(f);
    }
    EXPECT_EQ(at_start, 32);
    // The first a frame after the screen starts, then 7 and 8 frames apart in turn.
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], 1);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i] - frames[i - 1], i % 2 == 1 ? 7 : 8) << i;
}

// Which screens start the menu track and which stop the flight's sounds, on entry.
TEST(Backdrop, MusicRulesByScreen) {
    struct Case {
        const char* screen;
        bool starts_menu_track;
        bool stops_flight_sounds;
    };
    const Case cases[] = {
        {"menu", true, false},         {"niveles", true, true},    {"niveles2", false, false},
        {"niveles3", false, false},    {"niveles4", false, false}, {"opciones", false, false},
        {"inventario1", false, false}, {"tienda", false, false},   {"openlootbox", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Menus m("n1");
        m.w().audio.play("snd_win", 2);
        m.clear_trace();
        m.w().goto_screen(c.screen);
        m.step();
        EXPECT_EQ(m.count({sound("loop", "msc_menu")}), c.starts_menu_track ? 1 : 0);
        EXPECT_EQ(m.count({sound("stop", "snd_win")}), c.stops_flight_sounds ? 1 : 0);
        EXPECT_EQ(m.w().audio.is_playing("snd_win"), !c.stops_flight_sounds);
    }
}

TEST(Backdrop, AMenuTrackThatPlaysIsNotStartedAgain) {
    Menus m("menu");
    m.tap_button("FLIGHT");
    m.tap_button("Back");
    EXPECT_EQ(m.count({sound("loop", "msc_menu")}), 1);
}

}  // namespace
}  // namespace velkoran::menu_test
