// The closing scene says what the journey was: all levels flown, or how far it got.
#include "game/flight/ending.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "core/world.h"

namespace velkoran {
namespace {

TEST(Ending, ItSaysWhatWasFlownAndWhatIsLeft) {
    const struct {
        int finished, with_diamond, diamonds;
        std::vector<std::string> lines;
    } cases[] = {
        {1,
         1,
         1,
         {"You have reached the station, but the journey is not over yet.",
          "Levels finished: 1 / 20\nDiamonds: 1 / 60",
          "19 levels still wait for their first diamond."}},
        {20,
         19,
         50,
         {"You have reached the station, but the journey is not over yet.",
          "Levels finished: 20 / 20\nDiamonds: 50 / 60",
          "1 level still waits for its first diamond."}},
        {20,
         20,
         59,
         {"You have reached the station, and every level holds a diamond. Thank you for flying "
          "them all!",
          "Diamonds: 59 / 60", "1 more diamond waits for a faster flight without a scratch."}},
        {20,
         20,
         60,
         {"You have reached the station, and every level holds a diamond. Thank you for flying "
          "them all!",
          "Diamonds: 60 / 60", "Every diamond is yours."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diamonds);
        EXPECT_EQ(ending_lines(c.finished, c.with_diamond, c.diamonds), c.lines);
    }
}

TEST(Ending, AFinishWithoutADiamondCountsAsFinished) {
    Session s({.screen = kEndingScreen});
    s.world().records.record_finish(20, 140);  // "You Lose ": no diamond, but finished
    s.world().records.record_finish(3, 40);
    s.world().save.open().set_num("Diamantes", "D3", 2);
    s.step();
    const Fin* fin = s.world().first<Fin>();
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ(fin->finished, 2);
    EXPECT_EQ(fin->with_diamond, 1);
    EXPECT_EQ(fin->diamonds, 2);
}

}  // namespace
}  // namespace velkoran
