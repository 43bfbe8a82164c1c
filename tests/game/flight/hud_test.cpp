// The flight HUD: the clock and points texts, the life bar and speed bar frames, and the
// three-diamond message over the end panels.
#include <gtest/gtest.h>

#include <variant>

#include "game/flight/hud.h"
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

}  // namespace
}  // namespace velkoran
