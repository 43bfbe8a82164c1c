// The mixer: stealing, pause and resume, loops, stop-all, ramps, the limiter, and the same
// bookkeeping whether it mixes or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "assets/sound/mixer.h"
#include "tests/support/sound_script.h"

namespace velkoran {
namespace {

// Interleaved output of `frames` frames.
std::vector<std::int16_t> run(Audio& a, int frames) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < frames; ++i) {
        a.advance_frame();
        out.insert(out.end(), a.frame_samples().begin(), a.frame_samples().end());
    }
    return out;
}

int peak(const std::vector<std::int16_t>& s, std::size_t from = 0,
         std::size_t to = static_cast<std::size_t>(-1)) {
    int p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

// The largest step between neighbouring samples of one channel.
int largest_step(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int m = 0;
    for (std::size_t i = from + 2; i < std::min(to, s.size()); ++i)
        m = std::max(m, std::abs(s[i] - s[i - 2]));
    return m;
}

TEST(Mixer, WhenVoicesRunOutTheLowestOldestGivesWayToAnEqualOrHigherPriority) {
    Audio a;
    a.set_mixing(false);
    a.play("msc_nv1", 1, true);  // the oldest priority-1 voice
    a.play("msc_nv2", 1, true);
    for (int i = 2; i < kMaxVoices; ++i) a.play("snd_boost", 2);
    ASSERT_EQ(a.voice_count(), kMaxVoices);

    a.play("snd_escudo", 0);  // lower than everything: dropped
    EXPECT_FALSE(a.is_playing("snd_escudo"));
    a.play("snd_win", 2);  // takes the oldest of the lowest priority
    EXPECT_TRUE(a.is_playing("snd_win"));
    EXPECT_FALSE(a.is_playing("msc_nv1"));
    EXPECT_TRUE(a.is_playing("msc_nv2"));
    a.play("msc_menu", 1, true);  // equal to the lowest: replaces it
    EXPECT_TRUE(a.is_playing("msc_menu"));
    EXPECT_FALSE(a.is_playing("msc_nv2"));
    a.play("snd_tap", 1);  // every voice now at 2, except msc_menu, the newest 1
    EXPECT_TRUE(a.is_playing("snd_tap"));
    EXPECT_FALSE(a.is_playing("msc_menu"));
    EXPECT_EQ(a.voice_count(), kMaxVoices);
}

TEST(Mixer, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    for (bool mixing : {false, true}) {
        Audio a;
        a.set_mixing(mixing);
        a.play("msc7", 1, true);
        a.play("snd_laser", 2, true);
        run(a, 30);
        EXPECT_EQ(a.position("msc7"), 30 * kSamplesPerFrame);
        a.pause("msc7");
        run(a, 200);
        EXPECT_TRUE(a.is_playing("msc7"));
        EXPECT_TRUE(a.is_paused("msc7"));
        EXPECT_EQ(a.position("msc7"), 30 * kSamplesPerFrame);
        EXPECT_EQ(a.position("snd_laser"), 230 * kSamplesPerFrame % kSampleRate);
        a.resume("msc7");
        EXPECT_FALSE(a.is_paused("msc7"));
        run(a, 10);
        EXPECT_EQ(a.position("msc7"), 40 * kSamplesPerFrame);
    }
}

TEST(Mixer, APausedTrackFadesToSilenceAndComesBackWithoutAClick) {
    Audio a;
    a.play("msc4", 1, true);
    const auto before = run(a, 60);
    ASSERT_GT(peak(before, before.size() - 1600), 1000);
    a.pause("msc4");
    const auto fading = run(a, 2);
    // The first frame ramps down from where the music was; the next one is silent.
    EXPECT_LT(std::abs(fading[0] - before[before.size() - 2]), 1500);
    EXPECT_EQ(peak(fading, 1600), 0);
    a.resume("msc4");
    const auto back = run(a, 1);
    EXPECT_LT(std::abs(back[0]), 200);  // rises from silence
    EXPECT_GT(peak(back), 1000);
}

TEST(Mixer, ALoopedEffectRunsOverItsSeamWithoutAJump) {
    Audio a;
    a.play("snd_laser", 2, true);
    const auto out = run(a, 150);                     // two and a half passes of the one-second hum
    const std::size_t seam = 2 * (kSampleRate + 48);  // the limiter plays 48 samples late
    const int elsewhere = largest_step(out, 2 * 2000, seam - 200);
    EXPECT_LE(largest_step(out, seam - 200, seam + 200), elsewhere * 11 / 10);
    EXPECT_GT(peak(out, seam - 400, seam + 400), 3000);  // and no dip at the join
}

TEST(Mixer, StopAllSilencesEveryVoiceOnAFadeAndIsTracedOnce) {
    Audio a;
    std::vector<std::string> ops;
    a.set_listener([&](std::string_view op, std::string_view) { ops.emplace_back(op); });
    a.stop_all();  // nothing playing: nothing traced
    a.play("msc_menu", 2, true);
    a.play("snd_laser", 2, true);
    a.play("snd_game_over", 2);
    const auto before = run(a, 20);
    a.stop_all();
    EXPECT_EQ(a.voice_count(), 0);
    EXPECT_FALSE(a.is_playing("msc_menu"));
    const auto after = run(a, 2);
    EXPECT_LT(std::abs(after[0] - before[before.size() - 2]), 1500);
    EXPECT_EQ(peak(after, 1600), 0);
    EXPECT_EQ(ops, (std::vector<std::string>{"loop", "loop", "play", "stop_all"}));
}

TEST(Mixer, ACrowdOfLoudEffectsBendsUnderTheCeilingInsteadOfClipping) {
    Audio a;
    a.play("msc12", 1, true);
    for (int i = 0; i < 15; ++i) a.play(i % 2 ? "snd_impacto" : "snd_boost", 2);
    const auto out = run(a, 60);
    EXPECT_LT(peak(out), 32767);
    EXPECT_GT(peak(out), 20000);
}

TEST(Mixer, TheBookkeepingIsTheSameWithMixingOff) {
    Audio on, off;
    off.set_mixing(false);
    const char* names[] = {"snd_impacto", "msc_nv3", "snd_laser", "snd_win", "msc_menu"};
    for (int f = 0; f < 400; ++f) {
        for (Audio* a : {&on, &off}) {
            if (f % 37 == 0) a->play(names[f / 37 % 5], 1 + f % 2, f % 3 == 0);
            if (f == 120) a->pause("msc_nv3");
            if (f == 200) a->resume("msc_nv3");
            if (f == 300) a->stop("snd_laser");
            a->advance_frame();
        }
        for (const char* n : names) {
            ASSERT_EQ(on.is_playing(n), off.is_playing(n)) << n << " frame " << f;
            ASSERT_EQ(on.position(n), off.position(n)) << n << " frame " << f;
        }
    }
}

// A mixer that only keeps the books tells its calls; a second mixer handed them, in order,
// makes the very samples the first would have made (the web build mixes in a worker so).
TEST(Mixer, ItsCallsReplayedElsewhereMakeTheSameSamples) {
    struct Call {
        std::string op, name;
        int priority;
    };
    std::vector<Call> calls;
    Audio books, here;
    books.set_mixing(false);
    books.set_tap([&calls](std::string_view op, std::string_view name, int priority) {
        calls.push_back({std::string(op), std::string(name), priority});
    });
    std::vector<std::int16_t> heard;
    for (int f = 0; f < 360; ++f) {
        testing::sound_script_frame(books, f);
        testing::sound_script_frame(here, f);
        heard.insert(heard.end(), here.frame_samples().begin(), here.frame_samples().end());
    }
    Audio elsewhere;
    std::vector<std::int16_t> replayed;
    for (const Call& c : calls) {
        elsewhere.replay(c.op, c.name, c.priority);
        if (c.op == "frame")
            replayed.insert(replayed.end(), elsewhere.frame_samples().begin(),
                            elsewhere.frame_samples().end());
    }
    EXPECT_GT(peak(heard), 1000);
    ASSERT_EQ(replayed.size(), heard.size());
    EXPECT_TRUE(replayed == heard);
}

TEST(Mixer, EffectsMadeOneAtATimeWhereThereAreNoThreads) {
    Audio a;
    int made = 0;
    while (a.prepare_next_effect()) ++made;
    EXPECT_GT(made, 10);
    EXPECT_TRUE(a.effects_ready());
    EXPECT_FALSE(a.prepare_next_effect());
}

TEST(Mixer, EffectsMadeOnAWorkerPlayOnceReady) {
    Audio a;
    a.prepare_in_background();
    a.play("snd_win", 2);
    std::vector<std::int16_t> out;
    // The effect keeps its length in the bookkeeping whether or not its samples came in time.
    for (int f = 0; f < 90 && a.is_playing("snd_win"); ++f) {
        a.advance_frame();
        out.insert(out.end(), a.frame_samples().begin(), a.frame_samples().end());
    }
    EXPECT_EQ(out.size() / 1600, 90u);
    for (int i = 0; i < 2000 && !a.effects_ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(a.effects_ready());
    a.play("snd_ie", 2);
    EXPECT_GT(peak(run(a, 10)), 1000);
}

}  // namespace
}  // namespace velkoran
