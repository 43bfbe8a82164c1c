// The runtime's smaller parts: scripted input, the frame clock, the random source, the mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "assets/sound/mixer.h"
#include "core/frame_clock.h"
#include "core/input.h"
#include "core/input_script.h"
#include "core/json.h"
#include "core/quote.h"
#include "core/random.h"

namespace velkoran {
namespace {

// Event i of frame f, or a failure when the frame has fewer.
InputEvent at(const InputScript& s, std::int64_t f, std::size_t i) {
    const auto events = s.events(f);
    EXPECT_LT(i, events.size()) << "frame " << f;
    return i < events.size() ? events[i] : InputEvent{};
}

TEST(InputScript, ParsesEveryVerbAndTapsReleaseOnTheNextFrame) {
    std::string err;
    auto s = InputScript::parse(
        "# a comment\n\n3 press left\n5 release left\n7 tap 10 20.5\n"
        "8 touch-down 1 2\n9 touch-up 1 2\n12 press up\n11 press left\n11 press right\n",
        &err);
    ASSERT_TRUE(s) << err;
    // Lines may come in any order; a frame keeps its own lines' order.
    EXPECT_EQ(at(*s, 11, 1).key, Key::Right);
    EXPECT_EQ(s->events(12).size(), 1u);
    EXPECT_TRUE(s->events(4).empty());
    EXPECT_EQ(at(*s, 3, 0).type, InputEvent::Type::KeyDown);
    EXPECT_EQ(at(*s, 3, 0).key, Key::Left);
    EXPECT_EQ(at(*s, 5, 0).type, InputEvent::Type::KeyUp);
    EXPECT_EQ(at(*s, 7, 0).type, InputEvent::Type::TouchDown);
    EXPECT_DOUBLE_EQ(at(*s, 7, 0).y, 20.5);
    EXPECT_EQ(at(*s, 8, 0).type, InputEvent::Type::TouchUp);  // the tap's release
    EXPECT_EQ(at(*s, 8, 1).type, InputEvent::Type::TouchDown);
    EXPECT_EQ(at(*s, 9, 0).finger, at(*s, 8, 1).finger);
}

// Lines in any order come out by frame, each frame's in the order of its lines, and a tap's
// release comes first in the next frame.
TEST(InputScript, ShuffledLinesComeOutByFrameInLineOrder) {
    std::mt19937 rng(5);
    std::vector<std::pair<std::int64_t, int>> lines;  // frame, the key's number
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        const std::int64_t f = std::uniform_int_distribution<std::int64_t>(1, 200)(rng);
        const int key = std::uniform_int_distribution<int>(0, 9)(rng);
        lines.emplace_back(f, key);
        text += std::to_string(f) + " press " + std::string(key_name(static_cast<Key>(key))) + "\n";
    }
    text += "50 press up\n49 tap 7 8\n";
    std::string err;
    const auto s = InputScript::parse(text, &err);
    ASSERT_TRUE(s) << err;
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t next = 0;
    for (std::int64_t f = 1; f <= 201; ++f) {
        auto got = s->events(f);
        if (f == 50) {  // the tap of frame 49 lets go before frame 50's own lines
            ASSERT_GE(got.size(), 2u);
            EXPECT_EQ(got.front().type, InputEvent::Type::TouchUp);
            EXPECT_EQ(got.back().key, Key::Up);
            got.erase(got.begin());
            got.pop_back();
        }
        if (f == 49) {
            ASSERT_EQ(got.back().type, InputEvent::Type::TouchDown);
            EXPECT_EQ(got.back().x, 7);
            got.pop_back();
        }
        for (const InputEvent& e : got) {
            ASSERT_LT(next, lines.size());
            EXPECT_EQ(lines[next].first, f);
            EXPECT_EQ(static_cast<int>(e.key), lines[next].second) << "frame " << f;
            ++next;
        }
    }
    EXPECT_EQ(next, lines.size());
}

TEST(InputScript, BadLinesAreNamed) {
    const char* cases[][2] = {
        {"1 press left\n0 press left\n", "input line 2"},
        {"x press left\n", "input line 1"},
        {"1 press jump\n", "unknown key 'jump'"},
        {"1 fly\n", "unknown verb 'fly'"},
        {"1 tap 3\n", "tap takes two numbers"},
        {"1 touch-up 3 4\n", "no finger down"},
        {"2 press left extra\n", "press takes one key"},
        // The last frame whose tap release still has a frame number.
        {"1000000000001 tap 1 1\n", "frame must be a whole number from 1 to 1000000000000"},
        {"9223372036854775807 tap 1 1\n", "input line 1: frame must"},
        {"1 press left\n# a\abell\n", "input line 2: control character \\x07 at column 4"},
        {"1 press \xEF\xBB\xBFleft\n", "unknown key '\xEF\xBB\xBFleft'"},  // only at the start
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(InputScript::parse(c[0], &err)) << c[0];
        EXPECT_NE(err.find(c[1]), std::string::npos) << err;
    }
}

TEST(InputScript, LimitsAndTheByteOrderMark) {
    std::string err;
    auto s = InputScript::parse(
        "\xEF\xBB\xBF"
        "1000000000000 tap 1 1\n",
        &err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(at(*s, InputScript::kMaxFrame + 1, 0).type, InputEvent::Type::TouchUp);
    EXPECT_FALSE(InputScript::parse(std::string(InputScript::kMaxBytes + 1, '\n'), &err));
    EXPECT_EQ(err, "input is larger than 64 MiB");
    // A frame holds as many lines as the limit, in any order, and no more.
    std::string full;
    for (std::size_t i = 0; i < InputScript::kMaxPerFrame; ++i) full += "3 tap 1 1\n2 press up\n";
    EXPECT_TRUE(InputScript::parse(full, &err)) << err;
    EXPECT_FALSE(InputScript::parse(full + "1 press up\n2 press up\n", &err));
    EXPECT_EQ(err, "input frame 2 holds more than 4096 events");
    std::string ads;
    for (std::size_t i = 0; i <= InputScript::kMaxPerFrame; ++i) ads += "5 ad-event {}\n";
    EXPECT_FALSE(InputScript::parse(ads, &err));
    EXPECT_EQ(err, "input frame 5 holds more than 4096 events");
}

TEST(QuoteText, StaysOneShortLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"jump", "'jump'"},
        {"a\nb\x1b", "'a\\x0ab\\x1b'"},
        {std::string(81, 'x'), "'" + std::string(80, 'x') + "...'"},
        {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
        // 79 ASCII then two-byte characters: cut after the 80th character, never inside one.
        {std::string(79, 'x') + "\xC3\xA9\xC3\xA9", "'" + std::string(79, 'x') + "\xC3\xA9...'"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(quote_text(in), out);
}

TEST(Json, WholeNumbersAreWrittenWhole) {
    const std::pair<double, const char*> cases[] = {
        {1e6, "1000000"},
        {4e5, "400000"},
        {1e5, "100000"},
        {-0.0, "0"},
        {-3, "-3"},
        {1e20, "100000000000000000000"},
        {0.1, "0.1"},
        {2.5e-7, "2.5e-07"},
        {121.47340362863014, "121.47340362863014"},
        {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& [v, text] : cases) {
        std::string out;
        json_number(out, v);
        EXPECT_EQ(out, text);
        EXPECT_EQ(std::stod(out), v);  // reads back exactly
    }
    std::string big;
    json_number(big, 1.7976931348623157e308);  // the largest double still fits
    EXPECT_EQ(big.size(), 309u);
}

TEST(Input, KeysAreHeldFromPressUntilReleaseAndPressedOnce) {
    Input in;
    auto frame = [&](std::vector<InputEvent> ev) {
        in.begin_frame();
        for (auto& e : ev) in.apply(e);
        in.end_events();
    };
    frame({{InputEvent::Type::KeyDown, Key::Right}});
    EXPECT_TRUE(in.held(Key::Right));
    EXPECT_TRUE(in.pressed(Key::Right));
    frame({});
    EXPECT_TRUE(in.held(Key::Right));
    EXPECT_FALSE(in.pressed(Key::Right));
    frame({{InputEvent::Type::KeyUp, Key::Right}});
    EXPECT_FALSE(in.held(Key::Right));
    // A touch region is a held key while a finger is on it.
    in.add_region(Rect{0, 0, 100, 100}, Key::Left);
    InputEvent down{InputEvent::Type::TouchDown, Key::Left, 7, 50, 50};
    InputEvent up{InputEvent::Type::TouchUp, Key::Left, 7, 50, 50};
    frame({down});
    EXPECT_TRUE(in.held(Key::Left));
    frame({});
    EXPECT_TRUE(in.held(Key::Left));
    frame({up});
    EXPECT_FALSE(in.held(Key::Left));
}

TEST(FrameClock, RunsSixtyStepsASecondOnAnyRefreshRate) {
    for (double hz : {60.0, 120.0, 144.0, 30.0}) {
        FrameClock c;
        int steps = 0;
        for (int i = 0; i < static_cast<int>(hz) * 10; ++i) steps += c.advance(1.0 / hz);
        EXPECT_NEAR(steps, 600, 1) << hz;
    }
}

// The loop sleeps from the clock read after the present: a present that takes 6 ms (a slow X
// round trip) leaves the presents 1/60 s apart, one frame each, instead of 22.7 ms apart.
TEST(FrameClock, ASlowPresentDoesNotStretchTheInterval) {
    for (double present : {0.0, 0.006, 0.012}) {
        FrameClock c;
        double t = 0, last = 0, last_present = -1, worst = 0;
        int frames = 0;
        for (int i = 0; i < 600; ++i) {
            const int steps = c.advance(t - last);
            last = t;
            frames += steps;
            if (steps > 0) {
                t += present;
                if (last_present >= 0) worst = std::max(worst, t - last_present);
                last_present = t;
            }
            t += c.wait_after(t - last) + 0.0001;  // a sleep wakes a little late
        }
        EXPECT_LT(worst, 0.0175) << present;
        EXPECT_NEAR(t * 60, frames, 2) << present;
    }
}

TEST(FrameClock, DropsTheBacklogAfterAStall) {
    FrameClock c;
    EXPECT_EQ(c.advance(2.0), 1);  // two seconds behind: one frame, not 120
    EXPECT_EQ(c.advance(1.0 / 60), 1);
}

TEST(Random, SameSeedSameRunAndRangesAreInclusive) {
    Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.whole(1, 3);
        EXPECT_EQ(v, b.whole(1, 3));
        seen.insert(v);
        const double r = a.real(-16, 496);
        b.real(-16, 496);
        EXPECT_GE(r, -16);
        EXPECT_LT(r, 496);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    a.reseed();
    b.reseed();
    EXPECT_EQ(a.next(), b.next());
}

TEST(Audio, VoicesEndWithTheirSamplesAndStopsAreTracedOnlyWhenTheyStopSomething) {
    Audio audio;
    audio.set_mixing(false);
    std::vector<std::string> ops;
    audio.set_listener([&](std::string_view op, std::string_view) { ops.emplace_back(op); });
    audio.stop("snd_impacto");  // nothing playing: no event
    audio.play("snd_impacto", 2);
    ASSERT_TRUE(audio.is_playing("snd_impacto"));
    audio.pause("snd_impacto");
    EXPECT_TRUE(audio.is_paused("snd_impacto"));
    for (int i = 0; i < 600; ++i) audio.advance_frame();
    EXPECT_TRUE(audio.is_playing("snd_impacto"));  // paused voices wait
    audio.resume("snd_impacto");
    for (int i = 0; i < 600; ++i) audio.advance_frame();
    EXPECT_FALSE(audio.is_playing("snd_impacto"));
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "pause", "resume"}));
}

}  // namespace
}  // namespace velkoran
