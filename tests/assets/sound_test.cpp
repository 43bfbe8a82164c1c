// The synthesized sound effects: their lengths, levels, edges and the laser's loop seam.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "assets/sound/sound.h"

namespace velkoran {
namespace {

// Checks the synthesizer against a table of expected lengths and peak levels. The catalogue test
// ties the table to the list of known sounds in both directions, so a sound added to one and not
// the other fails. The parameterised tests then run once per row, making the sound afresh from its
// name. The looping sound skips the check for quiet edges and has a test of its own for the join.
struct Expected {
    std::string_view name;
    double seconds;
    // Rows that give just a name and a length are one-shot effects peaking at -3 dB.
    bool loops = false;
    double peak_db = -3.0;
};

// So that ctest lists the sound by name rather than as bytes.
[[maybe_unused]] void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

const Expected kExpected[] = {
    {"snd_adv", 0.5},
    {"snd_ef", 0.8},
    {"snd_win", 1.5},
    {"snd_impacto", 0.45},
    {"snd_game_over", 1.6},
    {"snd_pausa", 0.35},
    {"snd_tap", 0.06},
    {"snd_ie", 0.4},
    {"snd_boost", 1.2},
    {"snd_escudo", 0.9},
    {"snd_laser", 1.0, true, -8.0},
    {"snd_HP", 0.5},
    {"snd_disparo_nave", 0.3},
    {"snd_disparo_enemigo", 0.25},
};

constexpr double kFull = 32767.0;

double peak_dbfs(const std::vector<std::int16_t>& s) {
    int p = 0;
    // Widened to int first, because -32768 has no positive counterpart in 16 bits. A peak of 23197
    // gives about -3 dB; silence gives minus infinity, which fails the level check.
    for (std::int16_t x : s) p = std::max(p, std::abs(static_cast<int>(x)));
    return 20.0 * std::log10(p / kFull);
}

TEST(Sounds, CatalogueListsEachEffectOnceAndUnknownNamesAreSilent) {
    const auto& names = known_sounds();
    // A set drops duplicates, so a name listed twice makes it smaller than the list.
    const std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    std::set<std::string_view> expected;
    for (const Expected& e : kExpected) expected.insert(e.name);
    EXPECT_EQ(unique, expected);
    EXPECT_TRUE(synthesize_sound("snd_nope").samples.empty());
    EXPECT_TRUE(synthesize_sound("").samples.empty());
    EXPECT_EQ(sound_length("snd_nope"), 0u);
}

class EverySound : public ::testing::TestWithParam<Expected> {};

TEST_P(EverySound, HasItsLengthAndLevelWithoutClippingOrDc) {
    const Expected& e = GetParam();
    const auto s = synthesize_sound(e.name).samples;
    // Stops here on an empty sound, since the code below divides by the size and dereferences the
    // extremes.
    ASSERT_FALSE(s.empty());
    // The length is known without making the sound: runs that do not mix count on it.
    EXPECT_EQ(sound_length(e.name), s.size());
    const double seconds = static_cast<double>(s.size()) / kSampleRate;
    // Within 15 percent: the 0.06 s tap may last from 0.051 to 0.069 s.
    EXPECT_NEAR(seconds, e.seconds, e.seconds * 0.15);

    // Mastered to its peak (about -3 dBFS), so never pinned at the rails.
    const double peak = peak_dbfs(s);
    EXPECT_NEAR(peak, e.peak_db, 1.0);
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    EXPECT_GT(*lo, -32767);
    EXPECT_LT(*hi, 32767);

    double mean = 0.0;
    for (std::int16_t x : s) mean += x;
    mean /= static_cast<double>(s.size());
    // An average away from zero is a constant offset, which wastes headroom; about 327 steps are
    // allowed.
    EXPECT_LT(std::abs(mean), 0.01 * kFull);
}

TEST_P(EverySound, StartsAndEndsNearSilence) {
    const Expected& e = GetParam();
    if (e.loops) GTEST_SKIP() << "a loop joins itself instead";
    const auto s = synthesize_sound(e.name).samples;
    ASSERT_FALSE(s.empty());
    EXPECT_LT(std::abs(s.front()), 0.01 * kFull);
    EXPECT_LT(std::abs(s.back()), 0.01 * kFull);
}

TEST_P(EverySound, IsTheSameEveryTime) {
    const Expected& e = GetParam();
    EXPECT_EQ(synthesize_sound(e.name).samples, synthesize_sound(e.name).samples);
}

// The sound's name becomes the end of the test's name, so it must hold just letters, digits and
// underscores, and be unique.
INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sounds, LaserLoopJoinsItsStartWithoutAClick) {
    const auto s = synthesize_sound("snd_laser").samples;
    ASSERT_GT(s.size(), 2u);
    // The largest step inside the sound is the yardstick: a jump from last sample to first counts
    // as a click when it is over a tenth larger. With a step of 900 the seam may reach 990.
    int max_step = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        max_step = std::max(max_step, std::abs(s[i] - s[i - 1]));
    const int seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, max_step * 11 / 10);

    // Not faded out at the seam either, which would pulse once per loop.
    int tail = 0;
    for (std::size_t i = s.size() - 240; i < s.size(); ++i)
        tail = std::max(tail, std::abs(static_cast<int>(s[i])));
    // About 1311, a tenth of the roughly 13045 that a peak of -8 dB stands for.
    EXPECT_GT(tail, 0.04 * kFull);
}

}  // namespace
}  // namespace velkoran
