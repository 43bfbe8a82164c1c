// The twenty levels, flown headless with an invincible ship and no input: every wave, saboteur,
// shooting star and the finish line on the tick the level's design puts it, and nothing after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tests/game/levels/schedule_watch.h"

namespace velkoran {
namespace {

struct Span {
    int from, to;  // inclusive
};

// One row of the level design, copied as written: the ticks on which waves really fall (with
// their count), the point-rule ticks of each kind, the finish tick and the diamond limits.
struct Expected {
    int level;
    std::vector<Span> waves;
    int wave_count;
    std::vector<int> saboteador, sabot_v2, fugaz_random, fugaz_random_v2;
    int finish;
    std::array<double, 3> limits;
};

const std::vector<Expected>& expected_levels() {
    // level, wave spans, wave count, saboteador, sabot_v2, fugaz_random, fugaz_random_v2,
    // finish tick, limits
    // clang-format off
    static const std::vector<Expected> rows = {
        {1, {{2, 49}}, 48, {}, {}, {}, {}, 50, {100, 50, 35}},
        {2, {{2, 54}}, 53, {}, {}, {}, {}, 55, {100, 50, 35}},
        {3, {{2, 59}}, 58, {}, {}, {}, {}, 60, {100, 55, 40}},
        {4, {{4, 19}, {24, 39}, {42, 59}}, 50, {2, 20, 22, 40}, {}, {}, {}, 60, {100, 50, 35}},
        {5, {{2, 14}, {22, 34}, {39, 59}}, 47, {15, 17, 19, 35, 37, 62}, {}, {}, {}, 63,
         {100, 50, 35}},
        {6, {{2, 9}, {18, 34}, {40, 59}}, 45, {10, 12, 14, 16, 35, 37, 60, 62}, {}, {}, {}, 63,
         {100, 50, 35}},
        {7, {{11, 34}, {42, 49}}, 32, {}, {}, {7, 9, 36, 38, 40, 51, 53, 55, 57}, {}, 60,
         {100, 50, 35}},
        {8, {{11, 34}, {47, 59}}, 37, {4, 6, 40, 42}, {}, {9, 36, 38, 45, 61}, {}, 63,
         {100, 55, 40}},
        {9, {{8, 29}, {47, 69}}, 45, {4, 6, 30, 32, 40, 45}, {}, {3, 5, 35, 37, 39, 43}, {}, 71,
         {100, 55, 40}},
        {10, {{9, 39}, {47, 69}}, 54, {40, 42, 44}, {}, {5, 6, 7, 8}, {}, 70, {100, 50, 35}},
        {11, {{2, 29}, {41, 64}}, 52, {36, 39, 65, 71}, {}, {31, 33, 35, 68, 70, 76, 78, 80, 82},
         {}, 83, {100, 55, 40}},
        {12, {{2, 19}, {32, 49}, {61, 84}}, 60, {21, 24, 53, 56}, {27, 29, 51, 58}, {}, {}, 86,
         {100, 55, 40}},
        {13, {{15, 44}, {60, 79}}, 50, {46, 49, 53, 81}, {6, 8, 10, 12, 51, 55, 57, 83}, {}, {}, 85,
         {100, 55, 40}},
        {14, {{2, 24}, {40, 59}, {72, 87}}, 59, {26, 38, 69}, {31, 65, 66, 67},
         {29, 34, 36, 61, 63}, {}, 89, {120, 60, 45}},
        {15, {{27, 59}, {66, 74}}, 42, {12, 15, 76, 79, 82}, {8, 10, 16, 17, 18, 77, 80},
         {4, 6, 21, 23, 25, 61, 63}, {}, 83, {120, 60, 45}},
        {16, {{19, 49}, {66, 84}}, 50, {}, {}, {8, 10, 56, 63}, {12, 16, 52, 59}, 86,
         {120, 60, 45}},
        {17, {{2, 29}, {44, 54}, {78, 84}}, 46, {}, {}, {38, 40, 42, 56, 73, 75, 86, 88},
         {31, 35, 58, 62, 66, 70, 90}, 93, {150, 60, 45}},
        {18, {{12, 39}, {61, 89}}, 57, {6, 8, 48, 50, 92, 94, 96}, {},
         {42, 44, 46, 54, 58, 99, 101}, {4, 10, 52, 56}, 103, {100, 65, 50}},
        {19, {{2, 24}, {43, 64}, {88, 113}}, 71, {}, {27, 29, 31, 70, 75, 77},
         {39, 41, 66, 68, 73, 86}, {33, 37, 79, 83}, 115, {150, 70, 55}},
        {20, {{31, 49}, {83, 99}}, 36, {7, 22, 27, 51, 55, 65, 73, 75, 114, 122},
         {10, 18, 23, 24, 25, 62, 63, 76, 100, 101, 102, 104, 126, 130, 131},
         {9, 21, 54, 58, 68, 70, 72, 80, 112, 117, 121, 125, 133},
         {12, 16, 29, 60, 78, 106, 110, 119, 128}, 135, {120, 75, 60}},
    };
    // clang-format on
    return rows;
}

std::vector<int> expand(const std::vector<Span>& spans) {
    std::vector<int> out;
    for (const Span& s : spans)
        for (int t = s.from; t <= s.to; ++t) out.push_back(t);
    return out;
}

// Nothing of a level comes after its finish line, so a few ticks past it show that nothing
// more is created.
constexpr int kTicksPastFinish = 4;

struct Flown {
    ScheduleWatch watch;
    std::string D;
    std::array<double, 4> limits{};
    bool limits_set = false;
};

// Each level is flown once and shared by the tests that read it.
const Flown& fly_level(int level) {
    static std::map<int, Flown> flown;
    if (auto it = flown.find(level); it != flown.end()) return it->second;
    Session s({.screen = "n1", .level = level, .invincible = true});
    s.record_trace();
    Flown f;
    fly_past(s, f.watch,
             expected_levels()[static_cast<std::size_t>(level - 1)].finish + kTicksPastFinish);
    const Dep& dep = *s.world().first<Dep>();
    f.D = dep.D;
    f.limits = dep.contador_limite;
    f.limits_set = dep.limits_set;
    return flown.emplace(level, std::move(f)).first->second;
}

class LevelSchedules : public ::testing::TestWithParam<int> {};

TEST_P(LevelSchedules, EverySpawnFallsOnItsDesignedTick) {
    const Expected& e = expected_levels()[static_cast<std::size_t>(GetParam() - 1)];
    ASSERT_EQ(e.level, GetParam());
    const Flown& f = fly_level(e.level);

    const std::vector<int> waves = expand(e.waves);
    ASSERT_EQ(static_cast<int>(waves.size()), e.wave_count) << "expectation table";
    EXPECT_EQ(f.watch.wave_ticks(), waves);
    EXPECT_EQ(f.watch.saboteador, e.saboteador);
    EXPECT_EQ(f.watch.sabot_v2, e.sabot_v2);
    EXPECT_EQ(f.watch.fugaz_random, e.fugaz_random);
    EXPECT_EQ(f.watch.fugaz_random_v2, e.fugaz_random_v2);
    EXPECT_EQ(f.watch.meta, std::vector<int>{e.finish});
}

TEST_P(LevelSchedules, EachWaveIsOneOrTwoMeteoritesInDistinctLanes) {
    const Flown& f = fly_level(GetParam());
    for (const auto& [tick, xs] : f.watch.waves) {
        ASSERT_TRUE(xs.size() == 1 || xs.size() == 2) << "tick " << tick;
        for (double x : xs) EXPECT_TRUE(x == 120 || x == 240 || x == 360) << x;
        if (xs.size() == 2) {
            EXPECT_NE(xs[0], xs[1]) << "tick " << tick;
        }
    }
}

TEST_P(LevelSchedules, SetsTheDiamondKeyAndLimits) {
    const Expected& e = expected_levels()[static_cast<std::size_t>(GetParam() - 1)];
    const Flown& f = fly_level(e.level);
    EXPECT_EQ(f.D, "D" + std::to_string(e.level));
    EXPECT_TRUE(f.limits_set);
    EXPECT_EQ(f.limits[1], e.limits[0]);
    EXPECT_EQ(f.limits[2], e.limits[1]);
    EXPECT_EQ(f.limits[3], e.limits[2]);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSchedules, ::testing::Range(1, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A window entered with spawn_ob carried at 1 begins one tick after its cursor value.
TEST(LevelSchedulesCarriedLatch, TheWindowAfterAnOddOneStartsATickLate) {
    const struct { int level, skipped; } cases[] = {{5, 21}, {6, 39}, {17, 77}, {20, 82}};
    for (const auto& c : cases) {
        const auto& waves = fly_level(c.level).watch.waves;
        EXPECT_FALSE(waves.contains(c.skipped)) << "level " << c.level;
        EXPECT_TRUE(waves.contains(c.skipped + 1)) << "level " << c.level;
    }
}

}  // namespace
}  // namespace velkoran
