// Numbers as text the same way on every build (the web build brings its own double forms).
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <utility>

namespace velkoran {
namespace {

// Given no format, std::to_chars writes the fewest digits that read back to the same double, in
// fixed or scientific form, whichever is shorter. 1e-4 takes five characters as 1e-04 against six
// as 0.0001, while 123456 is shorter in fixed form.
TEST(Charconv, ShortestTextThatReadsBack) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{60, "60"},
                 {0.1, "0.1"},
                 {-2.5, "-2.5"},
                 {1e-4, "1e-04"},
                 {1e20, "1e+20"},
                 {123456, "123456"},
                 {1.0 / 3, "0.3333333333333333"},
                 {992.5, "992.5"},
                 {0, "0"}};
    for (const auto& c : cases) {
        char buf[64];
        // to_chars writes no terminating NUL, so the text ends at the returned pointer.
        EXPECT_EQ(std::string(buf, std::to_chars(buf, buf + sizeof buf, c.v).ptr), c.text) << c.v;
    }
}

TEST(Charconv, FixedNotationForWholeNumbers) {
    // Room for the longest whole part in fixed notation: the largest double has 309 digits.
    char buf[400];
    for (const auto& [v, text] :
         {std::pair{1e6, "1000000"}, {1e20, "100000000000000000000"}, {-3.0, "-3"}, {0.5, "0.5"}}) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        EXPECT_EQ(std::string(buf, r.ptr), text) << v;
    }
}

TEST(Charconv, ReadsOnlyPlainNumbers) {
    for (const char* good : {"12", "-0.5", "3e2"}) {
        double v = 0;
        const std::string s = good;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // Both halves matter: from_chars also reports success when it reads only the start of the
        // text.
        EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << good;
    }
    // from_chars skips no leading space and takes no plus sign, though it does take a minus.
    for (const char* bad : {"", " 1", "+1", "abc"}) {
        double v = 0;
        const std::string s = bad;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        EXPECT_FALSE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << bad;
    }
    double v = 0;
    const std::string hex = "0x10";  // std::from_chars reads the 0 and stops
    const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), v);
    EXPECT_NE(r.ptr, hex.data() + hex.size());
}

}  // namespace
}  // namespace velkoran
