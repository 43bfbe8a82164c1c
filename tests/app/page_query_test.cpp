// The web page's address becomes the same options the command line takes, and nothing else.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/page_query.h"

namespace velkoran {
namespace {

using Args = std::vector<std::string>;

TEST(PageQuery, PassesOnlyTheRunOptionsWithPlainValues) {
    const struct {
        const char* query;
        Args args;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?level=20&seed=7", {"--level", "20", "--seed", "7"}},
        {"?screen=n1&invincible", {"--screen", "n1", "--invincible"}},
        {"?invincible=0", {}},
        {"?no-ads", {"--no-ads"}},
        {"?level=2&no-ads=1", {"--level", "2", "--no-ads"}},
        {"?no-ads=yes", {}},
        // Options that name files or change what the program writes never come from a page.
        {"?dump=/etc/passwd&save-dir=..&input=x&headless", {}},
        {"?level=3%2F..&screen=a/b&seed=", {}},
        {"?level=1&&level=2", {"--level", "1", "--level", "2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(args_from_query(c.query), c.args) << c.query;
}

TEST(PageQuery, ValuesAreCheckedByTheCommandLineRules) {
    std::string err;
    EXPECT_FALSE(parse_options(args_from_query("?level=21"), &err));
    EXPECT_FALSE(parse_options(args_from_query("?screen=nowhere"), &err));
    const auto o = parse_options(args_from_query("?level=20&seed=9"), &err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->level, 20);
    EXPECT_EQ(o->seed, 9u);
}

}  // namespace
}  // namespace velkoran
