// Lane movement: a move once begun runs on to the next lane; the centre lane stops a move by
// exact equality and the outer lanes by the clamp.
#include <gtest/gtest.h>

#include "app/session.h"
#include "core/approx.h"
#include "game/player/ship.h"

#include <algorithm>

namespace velkoran {
namespace {

struct Hold {
    bool right, left;
};

Ship ship_at(double x) {
    Ship s;
    s.pos = {0, 120, 240, 360};
    s.x = x;
    return s;
}

// Runs movimientos with the keys each frame gives; returns x after every frame.
std::vector<double> fly(Ship& s, const std::vector<Hold>& frames, double velx = 10) {
    std::vector<double> xs;
    for (const auto& h : frames) {
        movimientos(s, h.right, h.left, velx);
        xs.push_back(s.x);
    }
    return xs;
}

std::vector<Hold> repeat(Hold h, int n) {
    return std::vector<Hold>(static_cast<std::size_t>(n), h);
}

TEST(ShipLanes, AOneFramePressRunsOnToTheNextLane) {
    Ship s = ship_at(240);
    auto frames = repeat({false, false}, 14);
    frames[0] = {true, false};
    const auto xs = fly(s, frames);
    EXPECT_DOUBLE_EQ(xs[0], 250);
    EXPECT_DOUBLE_EQ(xs[10], 350);
    EXPECT_DOUBLE_EQ(xs[11], 360);  // the 12th frame
    EXPECT_DOUBLE_EQ(xs[13], 360);
    EXPECT_EQ(s.movder, 0);

    Ship edge = ship_at(360);
    fly(edge, {{true, false}, {false, false}});
    EXPECT_DOUBLE_EQ(edge.x, 360);
    EXPECT_EQ(edge.movder, 0);
}

TEST(ShipLanes, HeldRightCrossesTheCentreWithoutStopping) {
    Ship s = ship_at(120);
    const auto xs = fly(s, repeat({true, false}, 26));
    for (int f = 0; f < 24; ++f)
        EXPECT_DOUBLE_EQ(xs[static_cast<std::size_t>(f)], 130 + 10 * f) << f;
    EXPECT_DOUBLE_EQ(xs[23], 360);  // the 24th frame
    EXPECT_DOUBLE_EQ(xs[25], 360);
}

TEST(ShipLanes, TheOppositeKeyCannotTurnAMoveAround) {
    Ship s = ship_at(120);
    auto frames = repeat({false, false}, 20);
    frames[0] = {true, false};
    frames[4] = {false, true};  // x is 160 here
    frames[5] = {false, true};
    const auto xs = fly(s, frames);
    EXPECT_DOUBLE_EQ(xs[3], 160);
    EXPECT_DOUBLE_EQ(xs[11], 240);
    EXPECT_DOUBLE_EQ(xs[19], 240);
}

TEST(ShipLanes, BothKeysHeldSwingWithoutSettling) {
    Ship s = ship_at(240);
    const auto xs = fly(s, repeat({true, true}, 60));
    double lo = 1e9, hi = -1e9;
    for (double x : xs) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_DOUBLE_EQ(lo, 240);
    EXPECT_DOUBLE_EQ(hi, 350);

    Ship left = ship_at(120);
    const auto ys = fly(left, repeat({true, true}, 60));
    EXPECT_DOUBLE_EQ(*std::min_element(ys.begin(), ys.end()), 120);
    EXPECT_DOUBLE_EQ(*std::max_element(ys.begin(), ys.end()), 230);
}

TEST(ShipLanes, APressWhilePausedWaitsForTheSpeedToComeBack) {
    struct Case {
        double start;
        Hold press;
        int flag_after;  // movder or movizq set while paused
        double end;
    } cases[] = {
        {120, {true, false}, 1, 240},
        {360, {false, true}, 1, 240},
        {240, {true, false}, 0, 240},
    };
    for (const auto& c : cases) {
        Ship s = ship_at(c.start);
        fly(s, {c.press}, /*velx=*/0);
        EXPECT_DOUBLE_EQ(s.x, c.start);
        EXPECT_EQ(s.movder + s.movizq, c.flag_after) << c.start;
        fly(s, repeat({false, false}, 12));
        EXPECT_DOUBLE_EQ(s.x, c.end) << c.start;
    }
}

TEST(ShipInFlight, SetsTheRunAndCountsContnaveOnlyWhileUnpaused) {
    Session session({.screen = "n1", .level = 1, .invincible = true});
    session.step();
    const auto& st = session.world().state;
    EXPECT_EQ(st.vidas, 3);
    EXPECT_EQ(st.velx, 10);
    for (int f = 2; f <= 300; ++f) session.step();
    EXPECT_TRUE(eq(st.contnave, 5));
    session.world().state.pausa = 1;
    session.run_until(400);
    EXPECT_TRUE(eq(st.contnave, 5));
    EXPECT_DOUBLE_EQ(session.world().first<Ship>()->sprite.alpha, 0.2);
    session.world().state.pausa = 0;
    session.step();
    EXPECT_TRUE(gt(st.contnave, 5));
}

TEST(ShipInFlight, TouchRegionsSteerTheShip) {
    Session session({.screen = "n1", .level = 1, .invincible = true});
    session.step();
    Ship& ship = *session.world().first<Ship>();
    ASSERT_DOUBLE_EQ(ship.x, 240);
    // A finger on the right half (the region starts at y 100) for one frame.
    session.step({{InputEvent::Type::TouchDown, Key::Left, 1, 400, 150}});
    session.step({{InputEvent::Type::TouchUp, Key::Left, 1, 400, 150}});
    for (int i = 0; i < 12; ++i) session.step();
    EXPECT_DOUBLE_EQ(ship.x, 360);
    // The left region starts lower, at y 200: a touch at y 150 on the left does nothing.
    session.step({{InputEvent::Type::TouchDown, Key::Left, 2, 100, 150}});
    session.step({{InputEvent::Type::TouchUp, Key::Left, 2, 100, 150}});
    EXPECT_DOUBLE_EQ(ship.x, 360);
    session.step({{InputEvent::Type::TouchDown, Key::Left, 3, 100, 700}});
    session.step({{InputEvent::Type::TouchUp, Key::Left, 3, 100, 700}});
    for (int i = 0; i < 12; ++i) session.step();
    EXPECT_DOUBLE_EQ(ship.x, 240);
}

}  // namespace
}  // namespace velkoran
