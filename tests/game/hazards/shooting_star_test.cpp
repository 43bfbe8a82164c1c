// Shooting stars, their fragments and the warning signs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "core/approx.h"
#include "game/hazards/disparo_enem_v2.h"
#include "game/hazards/disparo_enemigo.h"
#include "game/hazards/efd.h"
#include "game/hazards/efi.h"
#include "game/hazards/fugaz_mini.h"
#include "game/hazards/fugaz_mini2.h"
#include "game/hazards/fugaz_v2.h"
#include "game/hazards/hazard_look.h"
#include "game/hazards/sabot_v2.h"
#include "game/hazards/saboteador.h"
#include "game/hazards/signo_advertencia.h"
#include "game/hazards/spawns.h"
#include "game/hazards/viruta.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace velkoran {
namespace {

using namespace hazard_test;

// A run without the ship in the way, so a star flies its whole course.
struct OpenSky : Flight {
    // Takes out the ship object only, so ship() must not be used afterwards. A test that also
    // wants vivo at 0 sets it itself.
    OpenSky() { w().remove(ship()); }
};

TEST(ShootingStarSmall, FliesStraightToItsAimPoint) {
    struct Case {
        bool right;
        // Picks the aim point, and is written over the star's own value after the spawn.
        int a;
        double aim_x;
    };
    for (const Case c :
         {Case{true, 1, 0}, Case{true, 2, 160}, Case{false, 1, 500}, Case{false, 2, 320}}) {
        OpenSky f;
        const double x0 = c.right ? 512 : -48, y0 = c.right ? -32 : -48;
        // The cast gives both branches the common type SmallStar&, without which Efd and Efi could
        // not share one conditional.
        SmallStar& s =
            c.right ? static_cast<SmallStar&>(f.w().spawn<Efd>(x0, y0)) : f.w().spawn<Efi>(x0, y0);
        s.a = c.a;
        const EntityId id = s.id;
        int frames = 0;
        double last_x = s.x, last_y = s.y;
        // A flight of about 1,130 pixels at 18 a frame takes some 63 steps; the limit of 200 only
        // keeps a star that never leaves from hanging the test.
        while (frames < 200) {
            // Copied before the step because the star cannot be read once it is removed; after the
            // loop these hold its last position.
            last_x = s.x;
            last_y = s.y;
            f.step();
            ++frames;
            if (!f.alive(id)) break;
            // Every point of the flight lies on the line from the start to the aim point.
            const double cross = (s.x - x0) * (980 - y0) - (s.y - y0) * (c.aim_x - x0);
            EXPECT_NEAR(cross, 0, 1e-6) << c.aim_x << " frame " << frames;
            EXPECT_EQ(s.sprite.angle, s.direction);
        }
        EXPECT_FALSE(f.alive(id)) << c.aim_x;
        // Gone on the first step below 979, which is close to the aim point.
        EXPECT_GT(last_y, 979);
        // One step is 18 pixels, so the first position past 979 on the line to y 980 lies no
        // further than that from the aim point.
        EXPECT_NEAR(last_x, c.aim_x, 18);
    }
}

TEST(ShootingStarSmall, FugazRandomWarnsOnTheSideTheStarComesFrom) {
    Flight f;
    std::set<std::string> sides;
    for (int i = 0; i < 40; ++i) {
        // Clears the last round, so the sizes below count one call's work. SmallStar covers both
        // efd and efi.
        f.w().remove_all<SmallStar>();
        f.w().remove_all<SignoAdvertencia>();
        fugaz_random(f.w());
        const auto signs = f.w().all<SignoAdvertencia>();
        const auto stars = f.w().all<SmallStar>();
        ASSERT_EQ(signs.size(), 1u);
        ASSERT_EQ(stars.size(), 1u);
        const std::string kind(stars[0]->kind());
        sides.insert(kind);
        const bool right = kind == "efd";
        EXPECT_EQ(signs[0]->x, right ? 430 : 50);
        EXPECT_EQ(signs[0]->y, 320);
        EXPECT_EQ(stars[0]->x, right ? 512 : -48);
        EXPECT_EQ(stars[0]->y, right ? -32 : -48);
    }
    // The side is drawn at random, and 40 rounds leave room for both to turn up.
    EXPECT_EQ(sides, (std::set<std::string>{"efd", "efi"}));
    // The trace keeps the whole run, so removing stars and signs does not lower these counts.
    EXPECT_EQ(f.count({sound_played("snd_adv")}), 40);
    EXPECT_EQ(f.count({sound_played("snd_ef")}), 40);
}

TEST(ShootingStarLarge, WarnsTheTwoLanesItsDirPicks) {
    // Indexed by dir, which runs from 1 to 3, so entry 0 is a filler. The order within a row
    // counts as well: dir 3 gives 360 before 120.
    const std::vector<double> lanes_of[] = {{}, {120, 240}, {240, 360}, {360, 120}};
    Flight f;
    std::set<int> seen;
    // Stops as soon as each dir has been seen, with 60 rounds as the limit.
    for (int i = 0; i < 60 && seen.size() < 3; ++i) {
        f.w().remove_all<FugazV2>();
        f.w().remove_all<SignoAdvertencia>();
        fugaz_random_v2(f.w());
        const auto star = f.w().all<FugazV2>();
        ASSERT_EQ(star.size(), 1u);
        EXPECT_TRUE((star[0]->x == 544 || star[0]->x == -128) && star[0]->y == -128);
        const int dir = f.w().state.dir;
        ASSERT_TRUE(dir >= 1 && dir <= 3);
        seen.insert(dir);
        std::vector<double> xs;
        for (auto* s : f.w().all<SignoAdvertencia>()) {
            xs.push_back(s->x);
            EXPECT_EQ(s->y, 636);
        }
        EXPECT_EQ(xs, lanes_of[dir]) << dir;
    }
    EXPECT_EQ(seen.size(), 3u);
    // The star's own sound, then the warning's, once each per star.
    const auto ef = f.lines_with({sound_played("snd_ef")});
    const auto adv = f.lines_with({sound_played("snd_adv")});
    // The number of rounds varies, so the two counts are compared with each other. A pair of signs
    // shares a single warning sound.
    EXPECT_EQ(ef.size(), adv.size());
}

TEST(ShootingStarLarge, SplitsAtY240IntoFragmentsAimedByDir) {
    struct Case {
        double x0;
        // Agrees with a straight flight to (240, 240) at 15 a frame: about 477 pixels from the
        // right, 32 moves, and about 520 from the left, 35 moves.
        int moves;  // until it reaches y 240
    };
    for (const Case c : {Case{544, 32}, Case{-128, 35}}) {
        OpenSky f;
        const EntityId big = f.w().spawn<FugazV2>(c.x0, -128).id;
        // Set after the spawn, since a new large star draws its own dir.
        f.w().state.dir = 2;
        int updates = 0;
        while (f.alive(big) && updates < 100) {
            f.step();
            ++updates;
        }
        // The star looks before it moves, so it splits on the update after the move that reached
        // the line.
        EXPECT_EQ(updates, c.moves + 1) << c.x0;
        ASSERT_EQ(f.w().count<FugazMini>(), 1);
        ASSERT_EQ(f.w().count<FugazMini2>(), 1);
        EXPECT_EQ(f.w().count<Viruta>(), 20);
        // The pattern leaves out the closing quote, so it matches fugaz_mini and fugaz_mini2
        // alike. The first line found is fugaz_mini2, which is created first.
        const auto made = f.lines_with({R"("ev":"create","kind":"fugaz_mini)"});
        ASSERT_EQ(made.size(), 2u);
        EXPECT_NE(made[0].find(R"("kind":"fugaz_mini2","id":)"), std::string::npos);
        EXPECT_NE(made[0].find(R"("x":240,"y":320)"), std::string::npos);
        EXPECT_EQ(f.count({sound_played("snd_ef")}), 2);  // the star's and fugaz_mini's

        f.step();
        FugazMini& mini = *f.w().first<FugazMini>();
        FugazMini2& mini2 = *f.w().first<FugazMini2>();
        EXPECT_NEAR(mini.direction, heading_to(240, 320, 240, 980), 1e-9);
        // With dir 2 the aim points are 240 and 420 at y 980; with dir 1, as the next test shows,
        // they are 50 and 240.
        EXPECT_NEAR(mini2.direction, heading_to(240, 320, 420, 980), 1e-9);
        EXPECT_EQ(mini.speed, 13);
    }
}

TEST(ShootingStarLarge, ANewerStarTurnsTheOlderFragments) {
    OpenSky f;
    FugazMini& mini = f.w().spawn<FugazMini>(240, 320);
    FugazMini2& mini2 = f.w().spawn<FugazMini2>(240, 320);
    f.w().state.dir = 2;
    f.step(10);
    f.w().spawn<FugazV2>(544, -128);
    f.w().state.dir = 1;  // whatever it drew, make it a change
    f.step();
    // The step above lets both fragments take up the new dir. Positions are read before the next
    // one because a heading is measured from where the move begins; further along the same
    // straight line it stays the same.
    const double x = mini.x, y = mini.y, x2 = mini2.x, y2 = mini2.y;
    f.step();
    EXPECT_NEAR(mini.direction, heading_to(x, y, 50, 980), 1e-9);
    EXPECT_NEAR(mini2.direction, heading_to(x2, y2, 240, 980), 1e-9);
}

TEST(ShootingStarLarge, WithoutTheShipAStarKeepsHeadingRight) {
    OpenSky f;
    f.w().state.vivo = 0;
    Efd& s = f.w().spawn<Efd>(512, -32);
    f.step(3);
    EXPECT_EQ(s.direction, 0);
    // Direction 0 points right, so three moves of 18 end on 566, away from the field.
    EXPECT_EQ(s.x, 512 + 3 * 18);
}

// After the ship is gone the stars stop re-aiming; one that flies off a side instead of the
// bottom is removed once it is well clear of the screen, as one passing y 979 is.
TEST(ShootingStars, AfterTheShipIsGoneAStarThatLeavesBySideIsRemoved) {
    struct Case {
        const char* kind;
        double x, y;
        std::function<Entity&(World&, double, double)> make;
    };
    const std::vector<Case> cases{
        {"efd", 512, -32,
         [](World& w, double x, double y) -> Entity& { return w.spawn<Efd>(x, y); }},
        {"efi", -48, -48,
         [](World& w, double x, double y) -> Entity& { return w.spawn<Efi>(x, y); }},
        {"fugaz_v2", 544, -128,
         [](World& w, double x, double y) -> Entity& { return w.spawn<FugazV2>(x, y); }},
        {"fugaz_v2", -128, -128,
         [](World& w, double x, double y) -> Entity& { return w.spawn<FugazV2>(x, y); }},
        {"fugaz_mini", 240, 320,
         [](World& w, double x, double y) -> Entity& { return w.spawn<FugazMini>(x, y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " from x " + std::to_string(c.x));
        OpenSky f;
        f.w().state.vivo = 0;
        Entity& e = c.make(f.w(), c.x, c.y);
        const EntityId id = e.id;
        const int kinds_before = f.count({removed(c.kind)});
        double last_x = e.x;
        int frames = 0;
        while (f.alive(id) && frames < 2000) {
            last_x = f.w().find(id)->x;
            f.step();
            ++frames;
        }
        EXPECT_FALSE(f.alive(id)) << "still flying at x " << last_x;
        EXPECT_GT(last_x, 480) << "it went by the right side, heading 0";
        EXPECT_LE(last_x, 480 + kStarSideMargin + 18) << "gone on its first update past the margin";
        EXPECT_EQ(f.count({removed(c.kind)}), kinds_before + 1);
        EXPECT_EQ(f.w().count<FugazMini>() + f.w().count<FugazMini2>(), 0) << "no split";
    }
}

TEST(WarningSign, GoesAfterOneSecondOfPlayAndWaitsOutAPause) {
    struct Case {
        // Only frames out of pause count towards the 60 that make a second: 30 + 29 leaves the
        // sign up, 30 + 30 removes it, and the 20 paused ones add nothing.
        int before_pause, paused, after;  // frames
        bool alive;
    };
    const Case cases[] = {
        {59, 0, 0, true},
        {60, 0, 0, false},
        {30, 20, 29, true},
        {30, 20, 30, false},
    };
    for (const Case& c : cases) {
        Flight f;
        SignoAdvertencia& s = f.w().spawn<SignoAdvertencia>(430, 320);
        const EntityId id = s.id;
        f.step(c.before_pause);
        if (c.paused) {
            f.w().state.pausa = 1;
            f.step(c.paused);
            // 30 frames are half a second, and the 20 paused ones have not changed it.
            EXPECT_NEAR(s.contaviso, 0.5, 1e-9);
            EXPECT_EQ(s.sprite.alpha, 0.2);
            EXPECT_EQ(s.sprite.anim_speed, 0);
            f.w().state.pausa = 0;
            f.step(c.after);
        }
        EXPECT_EQ(f.alive(id), c.alive) << c.before_pause << "+" << c.after;
    }
}

// Every moving hazard stands still, frozen and faded while paused, and picks up again after.
TEST(HazardPause, EveryMovingKindTakesThePausedLook) {
    struct Case {
        const char* name;
        // Returns the base type so that one loop can drive all the kinds.
        std::function<Entity&(World&)> spawn;
        double speed;
    };
    const Case cases[] = {
        {"saboteador", [](World& w) -> Entity& { return w.spawn<Saboteador>(-32, 64); }, 8},
        {"sabot_v2", [](World& w) -> Entity& { return w.spawn<SabotV2>(-32, 64); }, 8},
        {"disparo_enemigo", [](World& w) -> Entity& { return w.spawn<DisparoEnemigo>(120, 80); },
         15},
        {"disparo_enem_v2", [](World& w) -> Entity& { return w.spawn<DisparoEnemV2>(240, 80); },
         12},
        {"efd", [](World& w) -> Entity& { return w.spawn<Efd>(512, -32); }, 18},
        {"efi", [](World& w) -> Entity& { return w.spawn<Efi>(-48, -48); }, 18},
        {"fugaz_v2", [](World& w) -> Entity& { return w.spawn<FugazV2>(544, -128); }, 15},
        {"fugaz_mini", [](World& w) -> Entity& { return w.spawn<FugazMini>(240, 320); }, 13},
        {"fugaz_mini2", [](World& w) -> Entity& { return w.spawn<FugazMini2>(240, 320); }, 13},
    };
    for (const Case& c : cases) {
        Flight f;
        // The fragments choose their aim points by dir, so it needs a value from 1 to 3 before
        // they fly.
        f.w().state.dir = 3;
        Entity& e = c.spawn(f.w());
        f.step(2);
        f.w().state.pausa = 1;
        f.step();
        // Read after the first paused frame, once the paused look is in place; the three frames
        // that follow must change nothing.
        const double x = e.x, y = e.y, frame = e.sprite.frame;
        f.step(3);
        EXPECT_EQ(e.x, x) << c.name;
        EXPECT_EQ(e.y, y) << c.name;
        EXPECT_EQ(e.sprite.frame, frame) << c.name;
        EXPECT_EQ(e.sprite.alpha, 0.2) << c.name;
        f.w().state.pausa = 0;
        f.step();
        // The distance covered in a single frame equals the speed whatever the heading, so one
        // check fits straight, aimed and slanting flights.
        EXPECT_NEAR(std::hypot(e.x - x, e.y - y), c.speed, 1e-9) << c.name;
        EXPECT_EQ(e.sprite.alpha, 1) << c.name;
        EXPECT_EQ(e.sprite.anim_speed, 1) << c.name;
    }
}

}  // namespace
}  // namespace velkoran
