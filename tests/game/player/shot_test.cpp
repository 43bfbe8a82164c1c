// The player's shot against each target class.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/hazards/disparo_enem_v2.h"
#include "game/hazards/disparo_enemigo.h"
#include "game/hazards/efd.h"
#include "game/hazards/efi.h"
#include "game/hazards/fugaz_mini.h"
#include "game/hazards/fugaz_mini2.h"
#include "game/hazards/fugaz_v2.h"
#include "game/hazards/meteorito.h"
#include "game/hazards/sabot_v2.h"
#include "game/hazards/saboteador.h"
#include "game/hazards/viruta.h"
#include "game/player/disparo_nave.h"
#include "game/powerups/hp.h"
#include "game/powerups/pickup.h"
#include "tests/game/player/fight_fixture.h"

namespace velkoran {
namespace {

using namespace fight_test;

// Places a shot and a target so that they overlap, runs one frame, and reads what is left:
// survivors, sounds, debris, points and drops. Target rows and the small makers feed the table
// test, and the later tests spawn their pairs directly. Lives steer the drops, so vidas is set
// before the frame in which the shot hits. Entities can be removed during a step, so their ids are
// taken beforehand and asked about afterwards.
struct Target {
    std::string name;
    std::function<Entity&(World&, double, double)> make;
    bool breaks;     // removed with snd_ie, 20 debris and 5 points
    bool stops;      // the shot is used up
    double y = 285;  // where it starts, a little above the shot so the two meet in the frame
};

// v2 decides how the rock takes a shot: 0 breaks, 1 survives but still uses the shot up. The
// sprite frame is set with it so that look and behaviour agree.
Meteorito& rock(World& w, double x, double y, int v2) {
    Meteorito& m = w.spawn<Meteorito>(x, y);
    m.v2 = v2;
    m.sprite.frame = v2;
    return m;
}

// Leaves y out, so these rows start at the default 285. The maker returns Entity&, which lets one
// table hold every class.
template <typename T>
Target kind(std::string name, bool breaks, bool stops) {
    return {std::move(name),
            [](World& w, double x, double y) -> Entity& { return w.spawn<T>(x, y); }, breaks,
            stops};
}

TEST(ShotTargets, EachClassAsTheTableHasIt) {
    const std::vector<Target> targets{
        {"meteorito plain",
         [](World& w, double x, double y) -> Entity& { return rock(w, x, y, 0); }, true, true},
        {"meteorito v2", [](World& w, double x, double y) -> Entity& { return rock(w, x, y, 1); },
         false, true},
        kind<Efd>("efd", true, true),
        kind<Efi>("efi", true, true),
        kind<FugazMini>("fugaz_mini", true, true),
        kind<FugazMini2>("fugaz_mini2", true, true),
        kind<Saboteador>("saboteador", false, false),
        kind<SabotV2>("sabot_v2", false, false),
        {"fugaz_v2", [](World& w, double x, double y) -> Entity& { return w.spawn<FugazV2>(x, y); },
         false, false, 150},  // above its split line
    };
    // A new flight for each row starts the sound, debris and point counts at zero. The two flags
    // give three outcomes: broken, unharmed but stopping the shot, or passed through by it.
    for (const Target& t : targets) {
        Fight f;
        f.w().state.vidas = 3;  // no bonus roll can drop anything
        f.w().state.dir = 1;    // the fragments' lanes
        // The shot starts 15 px below the target, at 300 for the default row and at 165 for
        // fugaz_v2, and climbs towards it.
        const EntityId shot_id = f.w().spawn<DisparoNave>(240, t.y + 15).id;
        // Off the lane by 4 px: a saboteur standing on a lane would fire into the shot.
        const EntityId target_id = t.make(f.w(), 244, t.y).id;
        f.step();
        const bool target_gone = !f.alive(target_id);
        EXPECT_EQ(target_gone, t.breaks) << t.name;
        EXPECT_EQ(!f.alive(shot_id), t.stops) << t.name;
        EXPECT_EQ(f.count({sound_played("snd_ie")}), t.breaks ? 1 : 0) << t.name;
        EXPECT_EQ(f.w().count<Viruta>(), t.breaks ? 20 : 0) << t.name;
        EXPECT_EQ(f.w().state.puntos, t.breaks ? 5 : 0) << t.name;
    }
}

TEST(ShotTargets, OneShotBreaksOneTargetOnly) {
    Fight f;
    f.w().spawn<DisparoNave>(240, 300);
    rock(f.w(), 240, 300, 0);
    rock(f.w(), 240, 300, 0);
    f.step();
    // Both rocks lie under the shot in the same frame, so a shot that went on hitting after its
    // first break would leave none and score 10.
    EXPECT_EQ(f.w().count<Meteorito>(), 1);
    EXPECT_EQ(f.w().state.puntos, 5);
}

TEST(ShotOnProjectiles, SilentAndPointlessAHealthPackByTheLives) {
    struct Case {
        int vidas;
        int min_packs, max_packs;  // of 400
    };
    // With three lives no pack may drop and with one life each hit must drop one. With two lives
    // it is a random roll, so the test accepts a band, 70 to 130 of 400, rather than an exact
    // number.
    for (const Case c : {Case{3, 0, 0}, Case{2, 70, 130}, Case{1, 400, 400}}) {
        for (const bool tracking : {false, true}) {
            Fight f;
            int packs = 0;
            for (int i = 0; i < 400; ++i) {
                f.w().state.vidas = c.vidas;
                f.w().spawn<DisparoNave>(240, 300);
                // The cast gives both branches a common type, Entity, since the two projectile
                // classes differ.
                Entity& p = tracking ? static_cast<Entity&>(f.w().spawn<DisparoEnemV2>(240, 290))
                                     : f.w().spawn<DisparoEnemigo>(240, 290);
                const EntityId id = p.id;
                f.step();
                EXPECT_FALSE(f.alive(id));
                // Adds this round's packs and then clears them; a pack left on the field would be
                // counted again in each later round.
                packs += f.w().count<HP>();
                f.w().remove_all<HP>();
            }
            EXPECT_GE(packs, c.min_packs) << c.vidas << tracking;
            EXPECT_LE(packs, c.max_packs) << c.vidas << tracking;
            EXPECT_EQ(f.count({sound_played("snd_ie")}), 0);
            EXPECT_EQ(f.w().count<Viruta>(), 0);
            EXPECT_EQ(f.w().state.puntos, 0);
        }
    }
}

TEST(ShotOnProjectiles, ThePackLiesWhereTheProjectileWas) {
    Fight f;
    f.w().state.vidas = 1;
    f.w().spawn<DisparoNave>(120, 300);
    f.w().spawn<DisparoEnemigo>(120, 296);
    // The bolt starts at 296 and moves before the hit is settled, so the pack appears at 311. Lane
    // 120 is used so that a pack dropped at the centre lane would fail.
    f.step();
    ASSERT_EQ(f.count({created("HP"), R"("x":120,"y":311)"}), 1);  // after the bolt's 15 px move
}

TEST(ShotFlight, ClimbsTenAFrameAndIsGoneOnceItLeavesTheTop) {
    Fight f;
    DisparoNave& shot = f.w().spawn<DisparoNave>(240, 668);
    const EntityId id = shot.id;
    f.step();
    EXPECT_EQ(shot.y, 658);
    // Its box reaches 12 px below its centre: it has left the screen once y is -12.
    f.step(66);
    // From 658, 66 frames at 10 px bring y to -2, still partly on screen. The next frame reaches
    // -12 and removes the shot, so from then on only the id may be used, not the reference.
    EXPECT_TRUE(f.alive(id));
    f.step();
    EXPECT_FALSE(f.alive(id));
}

TEST(ShotBonus, ABreakRollsForAPickupAtTheBrokenObstacle) {
    Fight f;
    f.w().state.vidas = 1;  // a drop is certain
    f.w().spawn<DisparoNave>(360, 300);
    rock(f.w(), 360, 300, 0);
    f.step();
    const auto pickups = f.w().all<Pickup>();
    ASSERT_EQ(pickups.size(), 1u);
    // Which of the three pickups drops is left to the roll; the sum only demands that exactly one
    // flag is raised. The create event's y of 308 is the rock's place after its own 8 px move.
    EXPECT_EQ(f.w().state.escudo + f.w().state.boost + f.w().state.laser, 1);
    EXPECT_EQ(f.count({R"("ev":"create")", R"("x":360,"y":308)", "_sim"}), 1);
}

}  // namespace
}  // namespace velkoran
