// The rule mechanism: latches that let a rule fire once per tick value however many frames the
// tick lasts, the meteor windows' shared latch and cursor, and the saboteur rules' need for a
// living ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/levels/schedule.h"
#include "tests/game/levels/schedule_watch.h"

namespace velkoran {
namespace {

// A flight screen whose director runs no schedule of its own (level 0), so a test can hold
// the tick where it likes and evaluate a hand-made table against it.
struct HandDriven {
    Session s{SessionOptions{.screen = "n1"}};
    Dep* dep = nullptr;
    ScheduleWatch watch;

    HandDriven() {
        s.record_trace();
        s.step();
        dep = s.world().first<Dep>();
    }
    // `frames` evaluations at tick t, as the director would make while t holds.
    void hold(const RuleList& rules, int t, int frames = 5) {
        dep->t = t;
        watch.t = t;
        for (int i = 0; i < frames; ++i) run_rules(s.world(), *dep, rules);
        watch.scan(s.trace());
    }
    void sweep(const RuleList& rules, int from, int to) {
        for (int t = from; t <= to; ++t) hold(rules, t);
    }
};

TEST(ScheduleMechanism, AWindowEnteredWithTheLatchAtOneLosesItsFirstTick) {
    // Three waves (2, 3, 4) end on an opening rule and leave spawn_ob at 1.
    const RuleList rules =
        compile_schedule({.windows = {from_start(5), window(7, 7, 12)}}, kNoFinish);
    HandDriven h;
    h.sweep(rules, 0, 14);
    EXPECT_EQ(h.watch.wave_ticks(), (std::vector<int>{2, 3, 4, 9, 10, 11}));
    EXPECT_EQ(h.dep->spawn_ob, 0);
    EXPECT_EQ(h.dep->r, 12);
}

TEST(ScheduleMechanism, ALowerBoundOnTheFirstTickNeedsTheCarriedLatch) {
    // The second window's reset points the cursor at 8, which its own bound 8 < t excludes:
    // with the latch carried in at 1 the closing rule still picks the window up on 9.
    const LevelSchedule carried = {.windows = {from_start(5), window(7, 8, 12)}};
    HandDriven a;
    a.sweep(compile_schedule(carried, kNoFinish), 0, 14);
    EXPECT_EQ(a.watch.wave_ticks(), (std::vector<int>{2, 3, 4, 9, 10, 11}));

    // With an even first window the latch comes in at 0 and that window never fires.
    const LevelSchedule even = {.windows = {from_start(6), window(7, 8, 12)}};
    HandDriven b;
    b.sweep(compile_schedule(even, kNoFinish), 0, 14);
    EXPECT_EQ(b.watch.wave_ticks(), (std::vector<int>{2, 3, 4, 5}));
}

TEST(ScheduleMechanism, PointRulesFireOnlyWithTheLatchValueTheirPositionExpects) {
    const RuleList rules = compile_schedule({.fugaz_random = {3, 5, 8}}, kNoFinish);
    HandDriven h;
    h.dep->spawn_fugaz = 1;  // out of step: the first rule (expects 0) cannot fire
    h.sweep(rules, 0, 10);
    EXPECT_EQ(h.watch.fugaz_random, (std::vector<int>{5, 8}));
    EXPECT_EQ(h.dep->spawn_fugaz, 1);
}

TEST(ScheduleMechanism, SaboteurRulesWaitForALivingShipAndKeepTheirLatch) {
    const RuleList rules = compile_schedule(
        {.saboteador = {3}, .sabot_v2 = {3}, .fugaz_random = {3}, .fugaz_random_v2 = {3}}, 3);
    HandDriven h;
    h.s.world().state.vivo = 0;
    h.hold(rules, 3);
    EXPECT_TRUE(h.watch.saboteador.empty());
    EXPECT_TRUE(h.watch.sabot_v2.empty());
    EXPECT_EQ(h.dep->spawn_saboteador, 0);
    EXPECT_EQ(h.dep->spawn_saboteador2, 0);
    EXPECT_EQ(h.watch.fugaz_random, std::vector<int>{3});
    EXPECT_EQ(h.watch.fugaz_random_v2, std::vector<int>{3});
    EXPECT_EQ(h.watch.meta, std::vector<int>{3});

    h.s.world().state.vivo = 1;  // still on tick 3: the waiting rules fire now, once
    h.hold(rules, 3);
    EXPECT_EQ(h.watch.saboteador, std::vector<int>{3});
    EXPECT_EQ(h.watch.sabot_v2, std::vector<int>{3});
    EXPECT_EQ(h.watch.fugaz_random.size(), 1u);
    EXPECT_EQ(h.watch.meta.size(), 1u);
}

TEST(ScheduleMechanism, PausingOnAFiredTickDoesNotFireItAgain) {
    Session s({.screen = "n1", .level = 1, .invincible = true});
    s.record_trace();
    ScheduleWatch watch;
    fly_past(s, watch, 2);  // on the first frame of tick 3, its wave just created
    ASSERT_EQ(watch.t, 3);
    ASSERT_EQ(watch.waves.count(3), 1u);
    const auto per_tick = watch.waves;

    s.world().state.pausa = 1;
    for (int i = 0; i < 600; ++i) s.step();
    watch.scan(s.trace());
    EXPECT_EQ(s.world().first<Dep>()->t, 3);
    EXPECT_EQ(watch.waves, per_tick);

    s.world().state.pausa = 0;
    fly_past(s, watch, 4);
    EXPECT_EQ(watch.wave_ticks(), (std::vector<int>{2, 3, 4, 5}));
}

TEST(ScheduleMechanism, ATickLastingSecondsAtCrawlSpeedStillFiresOnce) {
    // Level 10 at speed 1: a tick lasts 4.1 s, and the stars of ticks 5 to 8 come one each.
    Session s({.screen = "n1", .level = 10, .invincible = true});
    s.record_trace();
    ScheduleWatch watch;
    fly_past(s, watch, 3);
    s.world().state.vely = 1;
    const std::int64_t before = s.world().frame();
    fly_past(s, watch, 9);
    EXPECT_GT(s.world().frame() - before, 5 * 240);  // about 6 ticks of 246 frames
    EXPECT_EQ(watch.fugaz_random, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(watch.wave_ticks(), (std::vector<int>{9, 10}));
}

TEST(ScheduleMechanism, AfterGameOverOnlyTheSaboteursStopComing) {
    // Level 14, the ship lost on tick 20, before its first saboteur on 26.
    Session s({.screen = "n1", .level = 14});
    s.record_trace();
    ScheduleWatch watch;
    fly_past(s, watch, 19);
    s.world().state.vidas = 0;
    fly_past(s, watch, 90);
    EXPECT_EQ(s.world().state.vivo, 0);
    EXPECT_TRUE(watch.saboteador.empty());
    EXPECT_TRUE(watch.sabot_v2.empty());
    EXPECT_EQ(s.world().first<Dep>()->spawn_saboteador, 0);
    std::vector<int> waves, expected;
    for (int t : watch.wave_ticks())
        if (t >= 20) waves.push_back(t);
    for (int t = 20; t <= 24; ++t) expected.push_back(t);
    for (int t = 40; t <= 59; ++t) expected.push_back(t);
    for (int t = 72; t <= 87; ++t) expected.push_back(t);
    EXPECT_EQ(waves, expected);
    EXPECT_EQ(watch.fugaz_random, (std::vector<int>{29, 34, 36, 61, 63}));
    EXPECT_EQ(watch.meta, std::vector<int>{89});
}

}  // namespace
}  // namespace velkoran
