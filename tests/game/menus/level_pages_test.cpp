// The level pages: the diamonds beside each level, the posters and their panels, the close
// button.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/boton_x.h"
#include "game/menus/flecha_der.h"
#include "game/menus/flecha_izq.h"
#include "game/menus/poster.h"
#include "game/menus/poster_panel.h"
#include "menu_fixture.h"

namespace velkoran::menu_test {
namespace {

void store_diamonds(World& w, int level, double d) {
    w.save.open().set_num("Diamantes", "D" + std::to_string(level), d);
}

// The diamond strips drawn in the last frame, by frame, at the level buttons.
std::vector<StretchCmd> strips(World& w) {
    std::vector<StretchCmd> out;
    for (const auto& c : w.draw_list().cmds)
        if (const auto* s = std::get_if<StretchCmd>(&c); s && s->art == Art::Diamantes)
            out.push_back(*s);
    return out;
}

bool drew_text(World& w, std::string_view text) {
    for (const auto& c : w.draw_list().cmds)
        if (const auto* t = std::get_if<TextCmd>(&c); t && t->text == text) return true;
    return false;
}

TEST(LevelPages, EachLevelShowsItsStoredDiamondsReadOnEntry) {
    Menus m("menu");
    store_diamonds(m.w(), 1, 3);
    store_diamonds(m.w(), 2, 1);
    store_diamonds(m.w(), 7, 2);
    m.tap_button("FLIGHT");
    const int expected[] = {3, 1, 0, 0, 0};
    for (int level = 1; level <= 5; ++level) {
        const BotonMenu* b = m.button("Level " + std::to_string(level));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->dia_activos, 1);
        EXPECT_EQ(b->dia, expected[level - 1]) << level;
    }
    // The label and "Back" show no diamonds.
    EXPECT_EQ(m.button("SECTOR I")->dia_activos, 0);
    EXPECT_EQ(m.button("Back")->dia_activos, 0);
    // Drawn beside the button: the strip's frame is the count, 160 x 64 at (x + 164, y - 32).
    const BotonMenu& one = *m.button("Level 1");
    const auto drawn = strips(m.w());
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].frame, 3);
    EXPECT_EQ(drawn[0].x, one.x + 164);
    EXPECT_EQ(drawn[0].y, one.y - 32);
    EXPECT_EQ(drawn[0].w, 160);
    EXPECT_EQ(drawn[0].h, 64);

    // A new count shows the next time the page is entered, not before.
    store_diamonds(m.w(), 3, 2);
    m.step();
    EXPECT_EQ(m.button("Level 3")->dia, 0);
    m.tap_first<FlechaDer>();
    EXPECT_EQ(m.button("Level 7")->dia, 2);
    m.tap_first<FlechaIzq>();
    EXPECT_EQ(m.button("Level 3")->dia, 2);
}

TEST(LevelPages, EachLevelShowsItsBestTimeAndEveryPageTheDiamondsHeld) {
    const struct {
        const char* page;
        std::vector<std::string> shown, not_shown;
    } cases[] = {
        {"niveles", {"Best: 34.10 sec", "8 / 60"}, {"Best: 61.00 sec"}},
        {"niveles3", {"Best: 61.00 sec", "8 / 60"}, {"Best: 34.10 sec"}},
        {"niveles4", {"8 / 60"}, {"Best: 61.00 sec"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Menus m;
        m.w().records.record_finish(2, 34.1);
        m.w().records.record_finish(12, 61);
        store_diamonds(m.w(), 2, 3);
        store_diamonds(m.w(), 12, 2);
        store_diamonds(m.w(), 20, 3);
        m.w().goto_screen(c.page);
        m.step(2);
        for (const auto& t : c.shown) EXPECT_TRUE(drew_text(m.w(), t)) << t;
        for (const auto& t : c.not_shown) EXPECT_FALSE(drew_text(m.w(), t)) << t;
    }
}

TEST(LevelPages, AnErasedLevelShowsNoDiamonds) {
    Menus m("opciones");
    for (int level = 1; level <= 20; ++level) store_diamonds(m.w(), level, 3);
    m.tap_button("Borrar");
    m.tap_button("Back");
    m.tap_button("FLIGHT");
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(m.button("Level " + std::to_string(level))->dia, 0) << level;
}

// The second and third time limits each poster states, by page and poster.
struct PosterCase {
    const char* page;
    int limits[5][2];
};
const PosterCase kPosters[] = {
    {"niveles", {{50, 35}, {50, 35}, {55, 40}, {50, 35}, {50, 35}}},
    {"niveles2", {{50, 35}, {50, 35}, {55, 40}, {55, 40}, {50, 35}}},
    {"niveles3", {{55, 40}, {55, 40}, {55, 40}, {60, 45}, {60, 45}}},
    {"niveles4", {{60, 45}, {60, 45}, {65, 50}, {70, 55}, {75, 60}}},
};

TEST(LevelPages, EveryPosterStatesItsLevelsDiamondTimes) {
    for (const PosterCase& pc : kPosters) {
        Menus m(pc.page);
        const auto posters = m.w().all<Poster>();
        ASSERT_EQ(posters.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(pc.page) + " poster " + std::to_string(i + 1));
            EXPECT_EQ(posters[static_cast<std::size_t>(i)]->y, Poster::kRows[i]);
            m.tap(*posters[static_cast<std::size_t>(i)]);
            const auto& s = m.w().state;
            const int flags[5] = {s.c1, s.c2, s.c3, s.c4, s.c5};
            for (int k = 0; k < 5; ++k) EXPECT_EQ(flags[k], k == i ? 1 : 0);
            const PosterPanel* panel = m.w().first<PosterPanel>();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->sprite.frame, i);
            EXPECT_TRUE(drew_text(m.w(), "Complete the level"));
            EXPECT_TRUE(drew_text(m.w(), std::to_string(pc.limits[i][0]) + " sec or less"));
            EXPECT_TRUE(
                drew_text(m.w(), std::to_string(pc.limits[i][1]) + " sec or less/No Damage"));
            // It names its level, and every poster opens it at the one place, a third of the
            // way down, with its close button at (420, 260).
            const int level = first_level_of_page(pc.page) + i;
            EXPECT_TRUE(drew_text(m.w(), "Level " + std::to_string(level)));
            EXPECT_DOUBLE_EQ(panel->x, 240);
            EXPECT_DOUBLE_EQ(panel->y, 854.0 / 3 + 32);
            const BotonX* x = m.w().first<BotonX>();
            ASSERT_NE(x, nullptr);
            EXPECT_EQ(x->x, 420);
            EXPECT_EQ(x->y, 260);
            EXPECT_TRUE(panel->bbox()->overlaps(*x->bbox()));
            m.tap_first<BotonX>();
        }
        // A poster's tap is silent.
        EXPECT_EQ(m.count({"snd_tap"}), 0);
    }
}

TEST(LevelPages, PanelsStackAndOneTapOnACloseButtonClosesThemAll) {
    Menus m("niveles2");
    auto posters = m.w().all<Poster>();
    m.tap(*posters[1]);
    const PosterPanel* panel = m.w().first<PosterPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->depth, -1000);
    EXPECT_EQ(m.w().state.in2, 1);
    const BotonX* x = m.w().first<BotonX>();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->x, 420);
    EXPECT_EQ(x->y, 260);
    EXPECT_EQ(x->depth, -1100);
    EXPECT_TRUE(panel->bbox()->overlaps(*x->bbox()));

    // Another poster while the first panel is open: a second panel and close button, and both
    // panels show the newly chosen poster.
    m.tap(*posters[4]);
    ASSERT_EQ(m.w().count<PosterPanel>(), 2);
    ASSERT_EQ(m.w().count<BotonX>(), 2);
    for (const PosterPanel* p : m.w().all<PosterPanel>()) {
        EXPECT_EQ(p->sprite.frame, 4);
        EXPECT_EQ(p->y, panel->y) << "the second panel lies over the first";
    }

    // One tap: both panels and both close buttons go in the frame of the tap.
    m.tap_frame(*m.w().first<BotonX>());
    EXPECT_EQ(m.w().count<PosterPanel>(), 0);
    EXPECT_EQ(m.w().count<BotonX>(), 0);
    EXPECT_EQ(m.w().state.in2, 0);
    m.lift();
    EXPECT_EQ(m.w().screen(), "niveles2");
}

TEST(LevelPages, UnderAnOpenPanelTheLevelButtonsStillWork) {
    Menus m("niveles");
    m.tap(*m.w().all<Poster>()[1]);
    ASSERT_EQ(m.w().count<PosterPanel>(), 1);
    m.tap_button("Level 2");
    EXPECT_EQ(m.w().screen(), "n1");
    EXPECT_EQ(m.w().state.nivel, 2);
}

TEST(LevelPages, TheLabelOnlySounds) {
    Menus m("niveles3");
    m.w().state.nivel = 4;
    m.tap_button("SECTOR III");
    EXPECT_EQ(m.w().screen(), "niveles3");
    EXPECT_EQ(m.w().state.nivel, 4);
    EXPECT_EQ(m.count({sound("play", "snd_tap")}), 1);
}

}  // namespace
}  // namespace velkoran::menu_test
