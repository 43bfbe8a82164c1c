// Ad events in input scripts: a JSON object after the verb, spaces and all, replayed into the
// frame loop on its frame; a line that is not one JSON object is an error naming the line.
#include <gtest/gtest.h>

#include "app/session.h"
#include "core/input_script.h"
#include "tests/game/ads/ads_fixture.h"

namespace velkoran {
namespace {

TEST(AdScript, AnEventIsTheRestOfTheLineAndKeepsOnlyNumbersAndTexts) {
    std::string err;
    const auto script = InputScript::parse(
        "9 ad-event {\"type\": \"banner_load\", \"id\": 9817, \"loaded\": 1}\n"
        "4 ad-event {\"type\":\"rewardedvideo_watched\",\"amount\":2.5,\"x\":[1],\"ok\":true}\n"
        "4 tap 10 20\n",
        &err);
    ASSERT_TRUE(script) << err;
    const auto four = script->ad_events(4);
    ASSERT_EQ(four.size(), 1u);
    const AdEvent& w = four[0];
    EXPECT_EQ(ad_text(w, "type"), "rewardedvideo_watched");
    EXPECT_EQ(ad_number(w, "amount"), 2.5);
    EXPECT_EQ(w.size(), 2u);  // the array and the flag are left out
    ASSERT_EQ(script->ad_events(9).size(), 1u);
    EXPECT_EQ(ad_number(script->ad_events(9)[0], "id"), 9817);
    EXPECT_EQ(script->events(4).size(), 1u);  // the tap is where it was
    EXPECT_TRUE(script->ad_events(5).empty());
}

TEST(AdScript, ALineThatIsNotOneJsonObjectIsAnError) {
    for (const char* bad : {"ad-event", "ad-event {\"type\":", "ad-event [1, 2]", "ad-event 7",
                            "ad-event {\"a\":1} {\"b\":2}", "ad-event \"banner_load\""}) {
        std::string err;
        const std::string text = "# fine\n3 " + std::string(bad) + "\n";
        EXPECT_FALSE(InputScript::parse(text, &err)) << bad;
        EXPECT_EQ(err.rfind("input line 2: ad-event takes one JSON object", 0), 0u) << err;
    }
}

// An event costs what it keeps: nesting and members have a limit, met exactly and refused
// one past it, however little of the text the game would read.
TEST(AdScript, NestingAndMembersHaveALimit) {
    const auto nested = [](int depth) {  // the object itself is the first level
        return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    const auto members = [](std::size_t n) {
        std::string json = "{";
        for (std::size_t i = 0; i < n; ++i)
            json += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
        return json + "}";
    };
    const struct {
        std::string json;
        const char* error;  // nullptr: read
    } cases[] = {
        {nested(kAdEventMaxDepth), nullptr},
        {nested(kAdEventMaxDepth + 1), "nested too deep"},
        {std::string(1 << 20, '[') + std::string(1 << 20, ']'), "not a JSON object"},
        {"{\"a\":" + std::string(1 << 20, '[') + std::string(1 << 20, ']') + "}",
         "nested too deep"},
        {members(kAdEventMaxMembers), nullptr},
        {members(kAdEventMaxMembers + 1), "too many members"},
        {R"({"amount":1,"amount":[2]})", nullptr},  // the later one wins, and is left out
    };
    for (const auto& c : cases) {
        std::string err;
        const auto e = ad_event_from_json(c.json, &err);
        if (!c.error) {
            EXPECT_TRUE(e) << c.json.substr(0, 60) << ": " << err;
        } else {
            EXPECT_FALSE(e) << c.json.substr(0, 60);
            EXPECT_EQ(err, c.error) << c.json.substr(0, 60);
        }
    }
    EXPECT_EQ(ad_event_from_json(members(kAdEventMaxMembers), nullptr)->size(), kAdEventMaxMembers);
    EXPECT_TRUE(ad_event_from_json(R"({"amount":1,"amount":[2]})", nullptr)->empty());
}

TEST(AdScript, AScriptedWatchAndCloseRewardOnTheirFrames) {
    std::string err;
    const auto script = InputScript::parse(
        "5 ad-event {\"type\": \"rewardedvideo_watched\", \"amount\": 2}\n"
        "8 ad-event {\"type\": \"rewardedvideo_adclosed\"}\n",
        &err);
    ASSERT_TRUE(script) << err;
    Session s({.screen = "tienda"}, ads_test::no_house_ads());
    s.run_until(4, &*script);
    EXPECT_DOUBLE_EQ(s.world().save.open().num("Memoria", "b_random_qty", 0), 0);
    s.run_until(5, &*script);
    EXPECT_DOUBLE_EQ(s.world().save.open().num("Memoria", "b_random_qty", 0), 2);
    s.record_trace();
    s.run_until(8, &*script);
    bool restarted = false;
    for (const auto& l : s.trace().lines())
        if (l == R"({"f":8,"ev":"screen","name":"tienda"})") restarted = true;
    EXPECT_TRUE(restarted);
}

}  // namespace
}  // namespace velkoran
