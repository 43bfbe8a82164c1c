// The flight HUD: the clock and points texts, the life bar and speed bar frames, and the
// three-diamond message over the end panels, and all of it over everything that flies.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "game/flight/hud.h"
#include "game/flight/pause_panel.h"
#include "game/flight/win_panel.h"
#include "game/hazards/disparo_enem_v2.h"
#include "game/hazards/disparo_enemigo.h"
#include "game/hazards/efd.h"
#include "game/hazards/fugaz_mini.h"
#include "game/hazards/fugaz_v2.h"
#include "game/hazards/meteorito.h"
#include "game/hazards/sabot_v2.h"
#include "game/hazards/saboteador.h"
#include "game/hazards/signo_advertencia.h"
#include "game/hazards/viruta.h"
#include "game/player/disparo_nave.h"
#include "game/powerups/escudo.h"
#include "game/powerups/hp.h"
#include "game/powerups/laser.h"
#include "game/powerups/laser_sim.h"
#include "tests/game/flight/flight_fixture.h"

namespace velkoran {
namespace {

TEST(Hud, SpeedBarFramesAreDrawnTestByTestEachOverTheLast) {
    struct Case {
        double vely;
        int vivo, ganador;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {0, 1, 0, {3, 2}},  // paused: frame 2 over frame 3
        {1, 1, 0, {2}},     {4, 1, 0, {2}},
        {5, 1, 0, {2}},     {7, 1, 0, {}},  // no frame at a speed the game never uses
        {10, 1, 0, {1}},    {15, 1, 0, {0}},
        {1, 0, 0, {2, 3}},  // lost: frame 3 over the crawl's frame 2
        {1, 1, 1, {2, 3}},  // finished
        {10, 0, 1, {1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speed_bar_frames(c.vely, c.vivo, c.ganador), c.frames)
            << c.vely << " " << c.vivo << " " << c.ganador;
}

TEST(Hud, LifeBarShowsThreeToNoneLivesAndNothingOutsideThem) {
    const std::pair<int, int> cases[] = {{3, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, -1}, {4, -1}};
    for (auto [vidas, frame] : cases) EXPECT_EQ(life_bar_frame(vidas), frame) << vidas;
}

std::vector<std::string> texts(World& w) {
    std::vector<std::string> out;
    for (const auto& c : w.draw_list().cmds)
        if (const auto* t = std::get_if<TextCmd>(&c)) out.push_back(t->text);
    return out;
}

// The clock and the points, the two texts of the HUD's top line.
std::vector<std::string> top_line(World& w) {
    std::vector<std::string> out;
    for (const auto& c : w.draw_list().cmds)
        if (const auto* t = std::get_if<TextCmd>(&c); t && t->y == 16) out.push_back(t->text);
    return out;
}

const SpriteCmd* sprite(World& w, Art art) {
    const SpriteCmd* found = nullptr;
    for (const auto& c : w.draw_list().cmds)
        if (const auto* s = std::get_if<SpriteCmd>(&c); s && s->art == art) found = s;
    return found;
}

TEST(Hud, TheClockReadsTwoDecimalsUnlessWholeAndThePointsAreWhole) {
    Flight f(1);
    f.session.step();
    EXPECT_EQ(top_line(f.w()), (std::vector<std::string>{"0.02 sec", "0"}));
    f.session.run_until(60);
    EXPECT_EQ(top_line(f.w())[0], "1.00 sec") << "sixty sixtieths add up to a hair over 1";
    f.finish_at(30);  // a run clock of exactly 30
    EXPECT_EQ(top_line(f.w()), (std::vector<std::string>{"30 sec", "500"}));
}

// The points' shortcut past printf writes exactly what "%.0f" writes, at the edges too.
TEST(Hud, WholeNumbersReadAsPrintfWritesThem) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {0.0, -0.0, 1.0, -1.0, 340.0, -2500.0, 0.5, 1.5, 2.5, -0.5, 999999999999999.0,
                     1e15, 1e15 + 2, 9007199254740993.0, 1e300, -1e300, inf, -inf,
                     std::numeric_limits<double>::quiet_NaN()}) {
        char want[400];
        std::snprintf(want, sizeof want, "%.0f", v);
        EXPECT_EQ(whole_number(v), want) << v;
    }
}

// A HUD number is formatted again exactly when it would read differently.
TEST(Hud, AHudNumberFollowsItsNumber) {
    HudNumber n;
    EXPECT_EQ(n.text(1.0 / 60), "0.02");
    EXPECT_EQ(n.text(1.0 / 60), "0.02");
    EXPECT_EQ(n.text(0.0), "0");
    EXPECT_EQ(n.text(-0.0), "-0");
    EXPECT_EQ(n.text(30), "30");
}

TEST(Hud, TheBarsFollowTheRunAndTheBonusMessageLiesOverTheEndPanel) {
    Flight f(1);
    f.session.step();
    const SpriteCmd* life = sprite(f.w(), Art::LifeBar);
    ASSERT_TRUE(life);
    EXPECT_EQ(life->frame, 0);
    EXPECT_EQ(life->x, 24);
    EXPECT_EQ(life->y, 200);
    f.w().state.vidas = 4;  // a health pack taken at three lives
    f.session.step();
    EXPECT_FALSE(sprite(f.w(), Art::LifeBar));

    f.finish_at(30);
    const auto& cmds = f.w().draw_list().cmds;
    std::size_t panel = 0, diamonds = 0;
    for (std::size_t i = 0; i < cmds.size(); ++i)
        if (const auto* s = std::get_if<SpriteCmd>(&cmds[i])) {
            if (s->art == Art::WinPanel) panel = i;
            if (s->art == Art::Diamantes) {
                diamonds = i;
                EXPECT_EQ(s->frame, 3);
                EXPECT_EQ(s->x, 160);
                EXPECT_EQ(s->y, 280);
            }
        }
    EXPECT_GT(diamonds, panel) << "drawn over the end panel";
    const auto t = texts(f.w());
    EXPECT_NE(std::find(t.begin(), t.end(), "3 Diamonds\n+500 pts"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "You win: 500 pts\n\nTotal: 500 pts"), t.end());
    EXPECT_EQ(sprite(f.w(), Art::SpeedBar)->frame, 3);
}

// The HUD, the pause button and the panels lie over everything that flies: the laser's beam,
// warning signs, saboteurs, shooting stars, rocks, shots, pickups and debris.
TEST(Hud, ThePanelsThePauseButtonAndTheHudLieOverEverythingThatFlies) {
    Flight f(1);
    f.session.step();
    World& w = f.w();
    w.state.laser = 1;
    std::vector<Entity*> flying{
        &w.spawn<Laser>(240, kShipRow - 8),  &w.spawn<Escudo>(240, kShipRow),
        &w.spawn<SignoAdvertencia>(360, 40), &w.spawn<Saboteador>(100, 30),
        &w.spawn<SabotV2>(300, 120),         &w.spawn<Efd>(360, 20),
        &w.spawn<FugazV2>(120, 250),         &w.spawn<FugazMini>(200, 300),
        &w.spawn<Meteorito>(360, 60),        &w.spawn<DisparoEnemigo>(100, 400),
        &w.spawn<DisparoEnemV2>(400, 40),    &w.spawn<HP>(60, 220),
        &w.spawn<LaserSim>(300, 300),        &w.spawn<DisparoNave>(420, 500),
    };
    debris_burst(w, 360, 20);
    for (Viruta* v : w.all<Viruta>()) flying.push_back(v);
    // Their looks, taken now: the large star splits and goes in the step.
    std::set<Art> flying_art{Art::Laser};
    for (Entity* e : flying) flying_art.insert(e->sprite.art);
    w.first<PausePanel>()->show();
    w.first<WinPanel>()->show();
    f.session.step();
    const std::set<Art> front_art{Art::PausePanel, Art::WinPanel, Art::BotonP, Art::LifeBar,
                                  Art::SpeedBar};
    const auto& cmds = w.draw_list().cmds;
    long last_flying = -1, first_front = -1, first_panel = -1, hud = -1;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        Art art = Art::None;
        if (const auto* s = std::get_if<SpriteCmd>(&cmds[i])) art = s->art;
        if (const auto* r = std::get_if<StretchCmd>(&cmds[i])) art = r->art;
        const auto* t = std::get_if<TextCmd>(&cmds[i]);
        const bool clock = t && t->text.find(" sec") != std::string::npos;
        const auto at = static_cast<long>(i);
        if (flying_art.count(art)) last_flying = at;
        if ((front_art.count(art) || clock) && first_front < 0) first_front = at;
        if ((art == Art::PausePanel || art == Art::WinPanel) && first_panel < 0) first_panel = at;
        if (clock) hud = at;
    }
    ASSERT_GE(last_flying, 0);
    ASSERT_GE(first_front, 0);
    EXPECT_LT(last_flying, first_front);
    EXPECT_GT(hud, first_panel) << "the HUD over the panels";
}

}  // namespace
}  // namespace velkoran
