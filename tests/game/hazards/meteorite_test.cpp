// Meteorites, the impact rule and debris.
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
#include "game/hazards/hazard_look.h"
#include "game/hazards/meteorito.h"
#include "game/hazards/sabot_v2.h"
#include "game/hazards/saboteador.h"
#include "game/hazards/spawns.h"
#include "game/hazards/viruta.h"
#include "game/player/lanes.h"
#include "tests/game/hazards/hazard_fixture.h"

namespace velkoran {
namespace {

using namespace hazard_test;

// Puts hazards into a flight that is one frame in, steps it, and reads the outcome from the
// entities, the run's state, the draw list and the trace. The tests cover the fall and look of
// meteorites, their waves, what a contact costs and shows, and the chips of debris. Entities that
// may disappear are followed by id, because a removed one is freed at the end of its frame and a
// reference to it must not be read afterwards. The helper here returns the sprite of the given art
// at a zero-based position in drawing order, or null when there are too few.
const SpriteCmd* drawn(const World& w, Art art, int frame_index = 0) {
    int seen = 0;
    for (const auto& c : w.draw_list().cmds)
        if (auto* s = std::get_if<SpriteCmd>(&c); s && s->art == art && seen++ == frame_index)
            return s;
    return nullptr;
}

TEST(MeteorFall, EightPixelsAFrameAndGoneOnTheFirstMoveBelow992) {
    Flight f;
    Meteorito& m = f.w().spawn<Meteorito>(120, -32);
    const EntityId id = m.id;
    const double angle = m.sprite.angle;
    // From -32, 128 moves of 8 pixels come to exactly 992, and the rock is still there. The next
    // move takes it to 1000, the height the removal line in the trace must carry.
    f.step(128);
    ASSERT_TRUE(f.alive(id));
    EXPECT_DOUBLE_EQ(m.y, 992);  // on the line is not below it
    EXPECT_DOUBLE_EQ(m.sprite.angle, angle + 128);
    f.step();
    EXPECT_FALSE(f.alive(id));
    EXPECT_EQ(f.count({removed("meteorito"), R"("y":1000)"}), 1);
}

TEST(MeteorLook, PlainUpToLevelNineHalfV2FromLevelTen) {
    struct Case {
        int level;
        int min_v2, max_v2;  // of 400
    };
    // With even odds, 400 rocks give about 200 of the v2 kind with a standard deviation of 10, so
    // 150 to 250 leaves five deviations on either side.
    for (const Case c : {Case{1, 0, 0}, Case{9, 0, 0}, Case{10, 150, 250}, Case{20, 150, 250}}) {
        Flight f(c.level);
        int v2 = 0;
        for (int i = 0; i < 400; ++i) {
            // No frame is stepped while the rocks are made, so they stay where they are put and
            // never reach the ship.
            Meteorito& m = f.w().spawn<Meteorito>(120, -300);
            EXPECT_EQ(m.sprite.frame, m.v2);
            EXPECT_EQ(m.sprite.anim_speed, 0);
            v2 += m.v2;
        }
        EXPECT_GE(v2, c.min_v2) << c.level;
        EXPECT_LE(v2, c.max_v2) << c.level;
    }
}

TEST(MeteorPause, StandsStillFadedAndResumesWhereItStopped) {
    Flight f;
    Meteorito& m = f.w().spawn<Meteorito>(120, 100);
    const EntityId id = m.id;
    f.step();
    // Taken after one step, so y is 108. Five paused frames must keep it there, and the first
    // frame after the pause must give 116, with no jump to make up for lost time.
    const double y = m.y, angle = m.sprite.angle;
    f.w().state.pausa = 1;
    f.step(5);
    EXPECT_DOUBLE_EQ(m.y, y);
    EXPECT_DOUBLE_EQ(m.sprite.angle, angle);
    const SpriteCmd* cmd = drawn(f.w(), Art::Meteorito);
    ASSERT_NE(cmd, nullptr);
    EXPECT_FLOAT_EQ(cmd->alpha, 0.2f);
    EXPECT_FLOAT_EQ(cmd->y, static_cast<float>(y));

    f.w().state.pausa = 0;
    f.step();
    EXPECT_DOUBLE_EQ(m.y, y + 8);
    EXPECT_FLOAT_EQ(drawn(f.w(), Art::Meteorito)->alpha, 1.0f);

    // Below the line it goes, paused or not.
    f.w().state.pausa = 1;
    // A paused rock does not move, so nothing but its position can remove it. The test for the
    // lower line therefore has to run during a pause too.
    m.y = 993;
    f.step();
    EXPECT_FALSE(f.alive(id));
}

TEST(HazardMeteorWave, OneOrTwoRocksAtTheTopNeverTwoInALane) {
    Flight f;
    std::set<int> sizes;
    std::set<double> lanes;
    for (int i = 0; i < 200; ++i) {
        // Clears the previous wave so that each one is counted alone. No frame is stepped in this
        // loop, so the rocks are seen where the wave placed them.
        f.w().remove_all<Meteorito>();
        meteorito_random(f.w());
        const auto rocks = f.w().all<Meteorito>();
        ASSERT_TRUE(rocks.size() == 1 || rocks.size() == 2);
        sizes.insert(static_cast<int>(rocks.size()));
        for (auto* r : rocks) {
            EXPECT_EQ(r->y, -32);
            lanes.insert(r->x);
        }
        if (rocks.size() == 2) {
            EXPECT_NE(rocks[0]->x, rocks[1]->x);
        }
    }
    // The sets show that both sizes and all three lanes really occur within 200 waves, which the
    // checks on single waves cannot.
    EXPECT_EQ(sizes, (std::set<int>{1, 2}));
    EXPECT_EQ(lanes, (std::set<double>{120, 240, 360}));
}

// --- the impact rule ------------------------------------------------------------------------

// A meteorite that lands on the resting ship (centre lane, row 700) in the next frame.
Meteorito& on_the_ship(Flight& f, double dy = 0) {
    // The rock falls 8 pixels before contact is judged: placed at 684, it is at 692 when it meets
    // the ship at row 700. A dy of -10 leaves it at 682, which still touches.
    return f.w().spawn<Meteorito>(240, kShipRow - 16 + dy);
}

TEST(ImpactRule, EachHitCostsALifeResetsSpeedAndWaitAndSounds) {
    struct Case {
        int vidas, silencio2;
        int vidas_after;
        const char* sound;  // null: nothing plays
    };
    // The life that brings the count to 0 changes the sound from impact to game over. The last row
    // has silencio2 set: the life is lost just the same, but nothing is heard.
    const Case cases[] = {
        {3, 0, 2, "snd_impacto"},
        {2, 0, 1, "snd_impacto"},
        {1, 0, 0, "snd_game_over"},
        {2, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        Flight f;
        auto& st = f.w().state;
        st.vidas = c.vidas;
        st.silencio2 = c.silencio2;
        // This speed and the wait of 7 differ from what a hit leaves behind, so both resets can be
        // seen: 10 becomes 5 and 7 becomes 0.
        st.vely = 10;  // accelerated
        st.contnave = 7;
        const EntityId m = on_the_ship(f).id;
        f.step();
        EXPECT_EQ(st.vidas, c.vidas_after) << c.vidas;
        EXPECT_EQ(st.vely, 5);
        EXPECT_EQ(st.contnave, 0);
        EXPECT_FALSE(f.alive(m));
        // Adding both counts shows that one sound replaces the other. On the last life the impact
        // must not be heard along with the game over.
        EXPECT_EQ(f.count({R"("op":"play","name":"snd_impacto")"}) +
                      f.count({R"("op":"play","name":"snd_game_over")"}),
                  c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(f.count({sound_played(c.sound)}), 1) << c.vidas;
        }
    }
}

TEST(ImpactRule, BurstsPurpleAndBlueFireworksBehindTheEntities) {
    Flight f;
    on_the_ship(f);
    f.step();
    bool purple = false, blue = false;
    // Starts past the end, so that the minimum taken in the loop is the first sprite that is
    // neither sky nor particle.
    std::size_t first_entity = f.w().draw_list().cmds.size();
    std::size_t last_particle = 0;
    // Only the sector's sky (its nebula and far body) lies beneath them.
    for (std::size_t i = 0; i < f.w().draw_list().cmds.size(); ++i) {
        const auto* s = std::get_if<SpriteCmd>(&f.w().draw_list().cmds[i]);
        if (!s || s->art == Art::SkyNebula || s->art == Art::SkyPlanet) continue;
        if (s->art != Art::Particle) {
            first_entity = std::min(first_entity, i);
            continue;
        }
        last_particle = i;
        // The comparison includes the alpha of 255, so it is met only by particles drawn at full
        // strength in the frame of the hit.
        purple = purple || s->color == Rgba{128, 0, 128, 255};
        blue = blue || s->color == Rgba{0, 0, 255, 255};
    }
    EXPECT_TRUE(purple);
    EXPECT_TRUE(blue);
    EXPECT_LT(last_particle, first_entity);  // drawn before, so beneath, everything else
}

TEST(ImpactRule, TwoHitsInOneFrameWithOneLifeLeft) {
    Flight f;
    f.w().state.vidas = 1;
    const EntityId a = on_the_ship(f).id;
    const EntityId b = on_the_ship(f, -10).id;
    f.step();
    // Each contact counts, so lives go from 1 to 0 and then to -1. Only the step that reaches
    // exactly 0 plays a sound, which keeps the game over from being heard twice.
    EXPECT_EQ(f.w().state.vidas, -1);
    EXPECT_FALSE(f.alive(a));
    EXPECT_FALSE(f.alive(b));
    EXPECT_EQ(f.count({sound_played("snd_game_over")}), 1);
    EXPECT_EQ(f.count({sound_played("snd_impacto")}), 0);
    f.step(3);  // the director takes the ship away; nothing more is lost or heard
    EXPECT_EQ(f.w().state.vidas, -1);
    EXPECT_EQ(f.count({sound_played("snd_game_over")}), 1);
    EXPECT_EQ(f.w().first<Ship>(), nullptr);
}

TEST(ImpactRule, AnInvincibleRunShowsTheContactAndKeepsEverything) {
    Flight f(1, /*invincible=*/true);
    auto& st = f.w().state;
    st.vely = 10;
    st.contnave = 7;
    const EntityId m = on_the_ship(f).id;
    f.step();
    EXPECT_EQ(st.vidas, 3);
    EXPECT_EQ(st.vely, 10);
    // The wait runs on by one frame's time, as it would with no contact at all.
    EXPECT_DOUBLE_EQ(st.contnave, 7 + kFrameSeconds);
    // The text stops after "snd_", so it matches any sound with that prefix and not just the two
    // of the impact rule.
    EXPECT_EQ(f.count({R"("ev":"sound","op":"play","name":"snd_)"}), 0);
    EXPECT_FALSE(f.alive(m));
    EXPECT_GT(f.w().particles.count(), 0u);
}

TEST(ImpactRule, EveryObstacleHurtsButTheCraftFlyOver) {
    struct Case {
        const char* name;
        // Returns a reference so that the lambdas below can name their return type as Entity&.
        // Without that they would return a copy, and the id has to come from the entity living in
        // the world.
        std::function<Entity&(World&)> spawn;
        int lives_lost;
    };
    // The craft sit off the lanes, so that they do not fire at the ship.
    const double x = 240, off_lane = 244, y = kShipRow;
    const Case cases[] = {
        {"disparo_enemigo", [&](World& w) -> Entity& { return w.spawn<DisparoEnemigo>(x, y); }, 1},
        {"disparo_enem_v2", [&](World& w) -> Entity& { return w.spawn<DisparoEnemV2>(x, y); }, 1},
        {"efd", [&](World& w) -> Entity& { return w.spawn<Efd>(x, y); }, 1},
        {"efi", [&](World& w) -> Entity& { return w.spawn<Efi>(x, y); }, 1},
        {"fugaz_mini", [&](World& w) -> Entity& { return w.spawn<FugazMini>(x, y); }, 1},
        {"fugaz_mini2", [&](World& w) -> Entity& { return w.spawn<FugazMini2>(x, y); }, 1},
        {"saboteador", [&](World& w) -> Entity& { return w.spawn<Saboteador>(off_lane, y); }, 0},
        {"sabot_v2", [&](World& w) -> Entity& { return w.spawn<SabotV2>(off_lane, y); }, 0},
    };
    for (const Case& c : cases) {
        Flight f;
        f.w().state.dir = 2;
        const EntityId e = c.spawn(f.w()).id;
        f.step();
        EXPECT_EQ(f.w().state.vidas, 3 - c.lives_lost) << c.name;
        // What hurts is used up by the contact, while craft that cost nothing must still be there.
        EXPECT_EQ(f.alive(e), c.lives_lost == 0) << c.name;
    }
}

// --- debris ---------------------------------------------------------------------------------

TEST(DebrisBurst, TwentyChipsFadeOutOnTheirTenthFrameEvenWhilePaused) {
    for (int pausa : {0, 1}) {
        Flight f;
        f.w().state.pausa = pausa;
        debris_burst(f.w(), 240, 400);
        const auto chips = f.w().all<Viruta>();
        ASSERT_EQ(chips.size(), 20u);
        f.step();
        const Viruta& c = *chips[0];
        // Chips fly off in different directions, so the distance from the centre is measured: 10
        // pixels after one frame, with a small tolerance for the trigonometry.
        EXPECT_NEAR(std::hypot(c.x - 240, c.y - 400), 10, 1e-9) << pausa;
        EXPECT_NEAR(c.sprite.alpha, 0.9, 1e-9);
        EXPECT_LT(c.depth, kHazardDepth) << "in front of the hazards";
        // Alpha drops by 0.1 a frame, so after nine frames all twenty remain with about 0.1 left,
        // and the tenth removes them.
        f.step(8);
        EXPECT_EQ(f.w().count<Viruta>(), 20) << pausa;
        f.step();
        EXPECT_EQ(f.w().count<Viruta>(), 0) << pausa;
    }
}

TEST(DebrisBurst, AChipThatLeavesTheScreenIsGone) {
    Flight f;
    Viruta& v = f.w().spawn<Viruta>(5, 400);
    // Pointing left from x = 5, the chip's ten pixels a frame take it to -5, past the edge in a
    // single step.
    v.direction = 180;
    const EntityId id = v.id;
    f.step();
    EXPECT_FALSE(f.alive(id));
}

// A hit is felt: the ship flashes, the picture shakes, a buzz begins; all of it drawing, so
// the run it decorates is the same run as without it.
TEST(ImpactRule, AHitFlashesTheShipShakesThePictureAndBuzzesOnce) {
    const auto drew = [](const DrawList& l, Art art) {
        for (const auto& c : l.cmds)
            if (const auto* s = std::get_if<SpriteCmd>(&c); s && s->art == art) return true;
        return false;
    };
    for (const bool invincible : {false, true}) {  // a testing run shows the contact too
        Flight f(1, invincible);
        on_the_ship(f);
        f.step();
        const DrawList& l = f.w().draw_list();
        EXPECT_TRUE(drew(l, Art::HitFlash)) << invincible;
        EXPECT_GT(l.buzz_ms, 0);
        // The two offsets are added because the shake may lie mostly along one axis in a given
        // frame.
        EXPECT_GT(std::fabs(l.shake_x) + std::fabs(l.shake_y), 0.5f);
        EXPECT_LE(std::fabs(l.shake_x), Jolt::kShakePixels);
        f.step();
        EXPECT_EQ(f.w().draw_list().buzz_ms, 0);  // once, as the hit lands
        // After this many further frames the offsets must be exactly 0, not merely small, or the
        // picture would stay slightly out of place.
        f.step(Jolt::kShakeFrames);
        EXPECT_FALSE(drew(f.w().draw_list(), Art::HitFlash));
        EXPECT_EQ(f.w().draw_list().shake_x, 0);
        EXPECT_EQ(f.w().draw_list().shake_y, 0);
    }
}

TEST(ImpactRule, HitsInARowFlashAtMostThreeTimesASecond) {
    // Invincible, because the fifteen hits of this one second would otherwise use up the lives and
    // take the ship away.
    Flight f(1, true);
    int flashes = 0;
    bool was = false;
    for (int i = 0; i < 60; ++i) {
        if (i % 4 == 0) on_the_ship(f);  // a hit every fifteenth of a second
        f.step();
        const bool now = f.w().jolt.flash() > 0.9f;  // the frame after one began
        // A flash lasts more than one frame, so only the change from below the threshold to above
        // it is counted.
        if (now && !was) ++flashes;
        was = now;
    }
    EXPECT_LE(flashes, 3);
    // The lower bound matters too: a limit that let only the first flash through would pass the
    // check above.
    EXPECT_GE(flashes, 2);
}

TEST(DebrisBurst, DrawnLargerAndLitWhileItsBoxStaysTheChips) {
    Flight f;
    Viruta& v = f.w().spawn<Viruta>(240, 400);
    const auto box = v.bbox();
    f.step();
    ASSERT_TRUE(box);
    // The chip has moved since the first box was taken, so widths are compared and not positions.
    EXPECT_EQ(v.bbox()->right - v.bbox()->left, box->right - box->left);
    bool glow = false;
    // The glow's drawn width is its scale times its art's width. It has to exceed the plain chip's
    // width, while the box checked above does not grow with it.
    for (const auto& c : f.w().draw_list().cmds)
        if (const auto* s = std::get_if<SpriteCmd>(&c); s && s->art == Art::DebrisGlow)
            glow = glow || s->xscale * art_info(Art::DebrisGlow).w > art_info(Art::Viruta).w;
    EXPECT_TRUE(glow);
}

}  // namespace
}  // namespace velkoran
