// The saboteur craft and their projectiles.
#include <gtest/gtest.h>

#include "core/approx.h"
#include "game/hazards/disparo_enem_v2.h"
#include "game/hazards/disparo_enemigo.h"
#include "game/hazards/hazard_look.h"
#include "game/hazards/sabot_v2.h"
#include "game/hazards/saboteador.h"
#include "game/hazards/spawns.h"
#include "game/player/lanes.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace velkoran {
namespace {

using namespace hazard_test;

// Updates count from 1, so a value can be set against the craft's position: on update n it looks
// from where n - 1 moves have brought it.
struct Shot {
    long update;  // the saboteur's update that fired it
    double x, y;
};

// The shots of one kind, as the trace shows their creation; `start` is the frame before the
// saboteur's first update.
std::vector<Shot> shots(Flight& f, std::string_view kind, long start) {
    std::vector<Shot> out;
    for (const auto& l : f.lines_with({created(kind)})) {
        const auto num = [&](std::string_view key) {
            // Skips the key, its two quotes and the colon, so "x" puts the number 4 characters
            // past the match; stod then stops at the comma. The key has to be in the line, since a
            // failed find is not checked.
            const auto at = l.find("\"" + std::string(key) + "\":") + key.size() + 3;
            return std::stod(l.substr(at));
        };
        out.push_back({frame_of(l) - start, num("x"), num("y")});
    }
    return out;
}

TEST(SaboteurCrossing, FiresDownTheLanesWhereTheShipRests) {
    struct Case {
        const char* what;
        double ship_x;
        int press_right_at;  // the saboteur's update on which Right is pressed; 0 never
        // The lane centres the shots are expected at, in the order the craft passes them; empty
        // when the ship rests in no lane as it goes over.
        std::vector<double> fired_at;
    };
    const Case cases[] = {
        {"resting in lane 3", 360, 0, {360}},
        {"resting in lane 1", 120, 0, {120}},
        // Leaves lane 1 just after the craft passed and reaches lane 2 before it does.
        {"follows it from lane 1", 120, 21, {120, 240}},
        // Between lanes 2 and 3 when the craft is over lane 2.
        {"mid-move over lane 2", 240, 30, {360}},
        {"between lanes", 300, 0, {}},
    };
    for (const Case& c : cases) {
        Flight f(1, /*invincible=*/true);
        f.ship().x = c.ship_x;
        const long start = f.w().frame();
        // From -32 at 8 pixels a frame, 19 moves bring the craft to 120. It looks before it moves,
        // so the shot at 120 belongs to update 20.
        spawn_saboteador(f.w(), -32, 64);
        for (int u = 1; u <= 70; ++u) {
            if (u == c.press_right_at)
                f.s.step({{InputEvent::Type::KeyDown, Key::Right}});
            else if (u == c.press_right_at + 1)
                f.s.step({{InputEvent::Type::KeyUp, Key::Right}});
            else
                f.step();
        }
        const auto got = shots(f, "disparo_enemigo", start);
        ASSERT_EQ(got.size(), c.fired_at.size()) << c.what;
        // The shot appears 16 pixels below the craft's row of 64, at the lane's own x.
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.fired_at[i]) << c.what;
            EXPECT_EQ(got[i].y, 80) << c.what;
            // Over 120, 240 and 360 in its 20th, 35th and 50th updates.
            EXPECT_EQ(got[i].update, 20 + 15 * (c.fired_at[i] - 120) / 120) << c.what;
        }
        EXPECT_EQ(f.count({sound_played("snd_disparo_enemigo")}),
                  static_cast<int>(c.fired_at.size()))
            << c.what;
        const auto gone = f.lines_with({removed("saboteador")});
        ASSERT_EQ(gone.size(), 1u) << c.what;
        // 66 moves of 8 take the craft from -32 to 496, and its next look removes it there, on
        // update 67.
        EXPECT_EQ(frame_of(gone[0]) - start, 67);
        EXPECT_NE(gone[0].find(R"("x":496)"), std::string::npos);
    }
}

TEST(SaboteurCrossing, PausedOverTheShipsLaneFiresOnTheFirstFrameAfterResume) {
    Flight f(1, true);
    f.ship().x = 360;
    const long start = f.w().frame();
    spawn_saboteador(f.w(), -32, 64);
    // 49 moves put the craft exactly on 360, and the 50th update would fire. Pausing here catches
    // it with the shot still due.
    f.step(49);
    f.w().state.pausa = 1;
    f.step(20);
    Saboteador& craft = *f.w().first<Saboteador>();
    EXPECT_EQ(craft.x, 360);
    EXPECT_EQ(craft.sprite.alpha, 0.2);
    EXPECT_EQ(craft.sprite.anim_speed, 0);
    EXPECT_TRUE(shots(f, "disparo_enemigo", start).empty());
    f.w().state.pausa = 0;
    f.step();
    const auto got = shots(f, "disparo_enemigo", start);
    ASSERT_EQ(got.size(), 1u);
    // 49 frames of flight and 20 paused come before this one. The pause must not move the craft,
    // or it would no longer be over 360 when play resumes.
    EXPECT_EQ(got[0].update, 70);
    EXPECT_EQ(got[0].x, 360);
}

TEST(SaboteurCrossing, TheSecondKindFiresOnceOverTheCentreWhereverTheShipIs) {
    // The three lanes and a spot between two of them, where the first kind holds its fire.
    for (double ship_x : {120.0, 240.0, 360.0, 300.0}) {
        Flight f(1, true);
        f.ship().x = ship_x;
        const long start = f.w().frame();
        spawn_sabot_v2(f.w(), -32, 64);
        f.step(70);
        const auto got = shots(f, "disparo_enem_v2", start);
        ASSERT_EQ(got.size(), 1u) << ship_x;
        // 34 moves of 8 lead from -32 to 240, so the look that fires is the 35th.
        EXPECT_EQ(got[0].update, 35);
        EXPECT_EQ(got[0].x, 240);
        EXPECT_EQ(got[0].y, 80);
        EXPECT_EQ(f.count({sound_played("snd_disparo_enemigo")}), 1);
        EXPECT_EQ(f.w().count<SabotV2>(), 0);
    }
}

TEST(SaboteurCrossing, NothingIsFiredOnceTheShipIsGone) {
    for (int kind : {1, 2}) {
        Flight f(1, true);
        // The one place where both kinds would fire at a living ship: lane 2 for the first, the
        // centre for the second. The empty result therefore comes from vivo alone.
        f.ship().x = 240;
        f.w().state.vivo = 0;
        if (kind == 1)
            spawn_saboteador(f.w(), -32, 64);
        else
            spawn_sabot_v2(f.w(), -32, 64);
        f.step(70);
        EXPECT_EQ(f.count({created("disparo_enemigo")}) + f.count({created("disparo_enem_v2")}), 0)
            << kind;
    }
}

TEST(SaboteurShot, StraightShotFalls15PixelsAFrameUntilPast992) {
    Flight f;
    DisparoEnemigo& d = f.w().spawn<DisparoEnemigo>(120, 80);
    const EntityId id = d.id;
    f.step();
    EXPECT_EQ(d.y, 95);
    // 61 moves in all: 80 + 61 * 15 = 995. The move before ended on 980, still short of 992.
    f.step(60);
    EXPECT_EQ(d.y, 995);  // past the line, gone at its next look
    EXPECT_TRUE(f.alive(id));
    // From here only the id may be used, as this step removes the shot d refers to.
    f.step();
    EXPECT_FALSE(f.alive(id));
    EXPECT_EQ(f.count({removed("disparo_enemigo"), R"("y":995)"}), 1);
}

TEST(SaboteurShot, TrackingShotReAimsUntilPastY520ThenFliesStraight) {
    Flight f(1, true);
    f.ship().x = 360;
    DisparoEnemV2& d = f.w().spawn<DisparoEnemV2>(240, 80);
    const EntityId id = d.id;
    EXPECT_EQ(d.speed, 0);
    EXPECT_EQ(d.direction, 0);
    while (d.y < 520) {
        // The shot aims from where it stands before it moves, so the expected heading needs the
        // position from before the step.
        const double x = d.x, y = d.y;
        f.step();
        EXPECT_NEAR(d.direction, heading_to(x, y, 360, kShipRow), 1e-9);
        EXPECT_EQ(d.sprite.angle, d.direction);
        EXPECT_EQ(d.speed, 12);
    }
    // Past the line: the ship dodges to lane 1 and the shot does not follow.
    const double last = d.direction;
    f.ship().x = 120;
    f.step(10);
    EXPECT_EQ(d.direction, last);
    // Long enough at 12 a frame to leave the field; the shot is checked by id because d may no
    // longer be read.
    f.step(60);
    EXPECT_FALSE(f.alive(id));
}

TEST(SaboteurShot, TrackingShotHoldsItsHeadingWhenTheShipIsGone) {
    Flight f;
    f.ship().x = 360;
    DisparoEnemV2& d = f.w().spawn<DisparoEnemV2>(240, 80);
    // Six steps of 12 in all keep y at 152 or less, far above 520, so only vivo at 0 can be what
    // stops the aiming.
    f.step(3);
    const double heading = d.direction;
    f.w().state.vivo = 0;
    f.ship().x = 120;
    f.step(3);
    EXPECT_EQ(d.direction, heading);
}

}  // namespace
}  // namespace velkoran
