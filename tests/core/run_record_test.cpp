// A run's text: what is written reads back as the same run, and a text from anyone (a link is
// outside input) that is damaged, oversized or of another play version is refused in words.
#include <gtest/gtest.h>

#include <string>

#include "core/run_record.h"

namespace velkoran {
namespace {

RunRecord sample_run() {
    RunRecord run;
    run.level = 20;
    run.random = {0x0123456789abcdefull, 1, 0, 0xffffffffffffffffull};
    run.invincible = true;
    run.diamonds = 2;
    run.skins = {1003, 2010, 3001, 4005};
    run.finish_frame = 9000;
    run.time = 149.98333333333;
    run.last_frame = 9100;
    run.script = "1 press right\n4 release right\n4 touch-down 120.5 600 0\n9000 touch-up 1 2 0\n";
    return run;
}

TEST(RunRecord, ReadsBackAsTheSameRun) {
    const RunRecord run = sample_run();
    const std::string text = run_text(run);
    // Frames as gaps from the previous event: a link deflates far smaller so.
    EXPECT_NE(text.find("\n+1 press right\n+3 release right\n+0 touch-down 120.5 600 0\n"),
              std::string::npos)
        << text;
    std::string err;
    const auto back = read_run_text(text, &err);
    ASSERT_TRUE(back) << err << "\n" << text;
    EXPECT_EQ(back->level, run.level);
    EXPECT_EQ(back->random, run.random);
    EXPECT_TRUE(back->invincible);
    EXPECT_EQ(back->diamonds, run.diamonds);
    EXPECT_EQ(back->skins, run.skins);
    EXPECT_EQ(back->finish_frame, run.finish_frame);
    EXPECT_EQ(back->time, run.time);  // exactly: a watch compares it with its replay's
    EXPECT_EQ(back->last_frame, run.last_frame);
    EXPECT_EQ(back->script, run.script);
}

TEST(RunRecord, RefusesWhatIsNoRunOfThisGame) {
    const std::string good = run_text(sample_run());
    const std::string play = "play " + std::to_string(kPlayVersion);
    const auto with = [&good](std::string_view from, std::string_view to) {
        std::string t = good;
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"", "this is not a run of velkoran: it has no start"},
        {"+1 press right\n", "this is not a run of velkoran: it has no start"},
        {with(play, "play 99"),
         "the run was flown with play version 99 and this game plays version " +
             std::to_string(kPlayVersion)},
        {with(play + " level 20", play + " level 21"),
         "the run: its level is not one from 1 to 20"},
        {with("random 123456789abcdef:1:0:ffffffffffffffff", "random 0:0:0:0"),
         "the run: its random start is damaged"},
        {with("skins 1003", "skins 2003"), "the run: its skins are not skins of the game"},
        {with(" diamonds 2", ""), "the run: its start is incomplete"},
        {with(" invincible", " --dump x"), "the run: its start holds something unknown"},
        {with("time 149", "time nan"), "the run: its result is damaged"},
        {with("+3 release", "3 release"), "the run's input is damaged (line 5)"},
        {with("+3 release", "+-3 release"), "the run's input is damaged (line 5)"},
        {with("+3 release right", "+3 release sideways"),
         "the run's input is damaged: unknown key 'sideways'"},
        {with("+1 press", "+216000 press"), "the run is longer than an hour of flight (line 5)"},
        {with("right\n", "right\x01\n"), "the run holds a byte that is not plain text (line 4)"},
        {with("right\n", "right\r\n"), "the run holds a byte that is not plain text (line 4)"},
        {with("+1 press right", "+1 ad-event {\"type\":\"x\"}"),
         "the run holds an ad event (line 4)"},
        {with("# end 9100", "# end 12"), "the run's end is damaged (line 8)"},
        {good + "+1 press left\n", "the run goes on after its end (line 9)"},
        {std::string(kMaxRunBytes + 1, '#'), "the run is larger than 512 KiB"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(read_run_text(c.text, &err)) << c.text;
        EXPECT_EQ(err.substr(0, c.message.size()), c.message) << c.text.substr(0, 300);
    }
    // More events than a run holds, each well formed.
    std::string many = good.substr(0, good.find("+1 press"));
    for (std::size_t i = 0; i <= kMaxRunLines; ++i)
        many += i ? "+0 focus-lost\n" : "+1 focus-lost\n";
    std::string err;
    EXPECT_FALSE(read_run_text(many, &err));
    EXPECT_NE(err.find("more than"), std::string::npos) << err;
}

TEST(RunRecord, Base64urlRoundTripsEveryByteAndRefusesOtherLetters) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 255u, 256u}) {
        const std::string packed = base64url_encode(bytes.substr(0, n));
        EXPECT_EQ(packed.find_first_of("+/="), std::string::npos);
        EXPECT_EQ(base64url_decode(packed), bytes.substr(0, n)) << n;
    }
    EXPECT_EQ(base64url_decode("aGk="), "hi");
    for (const char* bad : {"a", "ab cd", "ab+/", "ab\n", "\xc3\xa9"})
        EXPECT_FALSE(base64url_decode(bad)) << bad;
    EXPECT_FALSE(base64url_decode(std::string(kMaxLinkChars + 4, 'A')));
}

TEST(RunRecord, FindsThePackedRunInALink) {
    EXPECT_EQ(link_payload("https://x.test/play/?watch=abc_-1&seed=3#top"), "abc_-1");
    EXPECT_EQ(link_payload("  ?watch=abc\n"), "abc");
    EXPECT_EQ(link_payload("abc"), "abc");
    EXPECT_EQ(link_payload("?watch="), "");
}

}  // namespace
}  // namespace velkoran
