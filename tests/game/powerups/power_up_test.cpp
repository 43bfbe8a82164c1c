// The boost, the shield and the laser: their 5 s, their rides and what they break.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/hazards/disparo_enem_v2.h"
#include "game/hazards/disparo_enemigo.h"
#include "game/hazards/efd.h"
#include "game/hazards/fugaz_mini.h"
#include "game/hazards/meteorito.h"
#include "game/hazards/sabot_v2.h"
#include "game/hazards/saboteador.h"
#include "game/hazards/viruta.h"
#include "game/player/lanes.h"
#include "game/powerups/boost.h"
#include "game/powerups/escudo.h"
#include "game/powerups/laser.h"
#include "game/powerups/pickup.h"
#include "tests/game/player/fight_fixture.h"

namespace velkoran {
namespace {

using namespace fight_test;

TEST(Boost, FifteenAtOnceTenOnThe300thFrameAndTheButtonLockedUntilThen) {
    Fight f;
    auto& s = f.w().state;
    f.run_to(320);  // the accelerate button is usable
    s.boost = 1;
    Boost& b = f.w().spawn<Boost>(f.ship().x, f.ship().y - 16);
    const EntityId id = b.id;
    EXPECT_EQ(s.vely, 15);
    EXPECT_EQ(f.count({sound_played("snd_boost")}), 1);
    f.step(298);
    f.tap(f.accel().x, f.accel().y);  // frames 299 and 300 of the boost: the button stays deaf
    EXPECT_FALSE(f.alive(id));
    EXPECT_EQ(s.vely, 10);
    EXPECT_EQ(s.boost, 0);
    EXPECT_EQ(f.accel().sprite.frame, 0);
    f.press(Key::Up);  // free again: lit, 10
    EXPECT_EQ(f.accel().sprite.frame, 1);
}

TEST(Boost, RidesRoundTheHullAndEndingInAPauseStillSetsTen) {
    Fight f;
    auto& s = f.w().state;
    s.boost = 1;
    Boost& b = f.w().spawn<Boost>(240, kShipRow - 16);
    f.step();
    EXPECT_EQ(b.y, kShipRow - 8);
    s.pausa = 1;
    s.vely = 0;
    f.step(299);
    EXPECT_EQ(f.w().count<Boost>(), 0);
    EXPECT_EQ(s.vely, 10);
}

// Whatever the pause saved, a boost that ends while the run is paused leaves 10 for the resume:
// never 15 without a boost, nor the slower speed saved before a boost taken in the pause.
TEST(Boost, TheResumeSpeedAfterABoostThatEndsInAPause) {
    struct Case {
        const char* what;
        bool taken_in_pause;  // else taken at 5 and the pause comes later
        int boost_frames_before_pause, paused_frames;
        double speed_after_resume;
    };
    for (const Case c : {
             Case{"paused at 15, ends in the pause", false, 100, 260, 10},
             Case{"taken in a pause at 5, ends in it", true, 0, 320, 10},
             Case{"paused at 15, resumed before its end", false, 50, 100, 15},
         }) {
        SCOPED_TRACE(c.what);
        Fight f;
        auto& s = f.w().state;
        ASSERT_EQ(s.vely, 5);
        const auto take_boost = [&] {
            s.boost = 1;
            f.w().spawn<Boost>(f.ship().x, f.ship().y - 16);
        };
        if (c.taken_in_pause) {
            f.press(Key::Escape);
            ASSERT_EQ(s.pausa, 1);
            take_boost();
            EXPECT_EQ(s.vely, 15);
        } else {
            take_boost();
            f.step(c.boost_frames_before_pause);
            f.press(Key::Escape);
            ASSERT_EQ(s.pausa, 1);
        }
        f.step(c.paused_frames);
        f.press(Key::Escape);
        ASSERT_EQ(s.pausa, 0);
        EXPECT_EQ(s.vely, c.speed_after_resume);
        f.step(400);  // a boost still running ends, at 10 as ever
        EXPECT_EQ(f.w().count<Boost>(), 0);
        EXPECT_EQ(s.vely, 10);
    }
}

TEST(Shield, ItsFiveSecondsRunOnThroughAPause) {
    Fight f;
    auto& s = f.w().state;
    s.escudo = 1;
    f.w().spawn<Escudo>(240, kShipRow);
    EXPECT_EQ(f.count({sound_played("snd_escudo")}), 1);
    s.pausa = 1;
    f.step(299);
    EXPECT_EQ(f.w().count<Escudo>(), 1);
    f.step();
    EXPECT_EQ(f.w().count<Escudo>(), 0);
    EXPECT_EQ(s.escudo, 0);
}

TEST(Shield, KeepsTheShipWholeAndStaysWhereItWasWhenTheShipIsLost) {
    Fight f;
    auto& s = f.w().state;
    s.escudo = 1;
    f.w().spawn<Escudo>(240, kShipRow);
    f.w().spawn<Meteorito>(240, kShipRow - 80);
    f.w().spawn<DisparoEnemigo>(240, kShipRow - 60);
    f.step(10);
    EXPECT_EQ(s.vidas, 3);
    EXPECT_EQ(f.w().count<Meteorito>() + f.w().count<DisparoEnemigo>(), 0);
    EXPECT_EQ(s.puntos, 5);  // the rock scores, the projectile does not
    f.ship().x = 120;
    f.step();
    EXPECT_EQ(f.w().first<Escudo>()->x, 120);
    s.vidas = 0;
    f.step(2);  // the director removes the ship
    ASSERT_EQ(s.vivo, 0);
    f.step(20);
    EXPECT_EQ(f.w().first<Escudo>()->x, 120);
}

TEST(Laser, LoopsItsSoundBreaksAV2RockAndStopsTheLoopAtItsEnd) {
    for (const int muted : {0, 1}) {
        Fight f;
        auto& s = f.w().state;
        s.laser = 1;
        s.silencio2 = muted;
        f.w().spawn<Laser>(240, kShipRow - 8);
        EXPECT_EQ(f.count({R"("op":"loop","name":"snd_laser")"}), muted ? 0 : 1);
        EXPECT_EQ(f.w().audio.is_playing("snd_laser"), muted == 0);
        Meteorito& m = f.w().spawn<Meteorito>(240, 100);
        m.v2 = 1;
        m.sprite.frame = 1;
        f.step();
        EXPECT_EQ(f.w().count<Meteorito>(), 0);
        EXPECT_EQ(s.puntos, 5);
        EXPECT_EQ(f.w().count<Viruta>(), 20);
        f.step(299);
        EXPECT_EQ(f.w().count<Laser>(), 0);
        EXPECT_EQ(s.laser, 0);
        EXPECT_FALSE(f.w().audio.is_playing("snd_laser"));
    }
}

// The beam ends at the top of the screen: a rock still above it (the waves enter at y -32) is
// left alone until the player can see it, then broken.
TEST(Laser, BreaksOnlyWhatIsOnTheScreen) {
    struct Case {
        double y;
        bool breaks;
    };
    const Case cases[] = {{-32, false}, {-22, false}, {-16, true}, {0, true}, {300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Fight f;
        f.w().state.laser = 1;
        f.w().spawn<Laser>(240, kShipRow - 8);
        f.step();
        const EntityId id = f.w().spawn<Meteorito>(240, c.y).id;
        f.w().state.vely = 0;  // the rock falls 3 px in its step, its box 36 px tall
        f.step();
        EXPECT_EQ(f.w().find(id) == nullptr, c.breaks);
        EXPECT_EQ(f.w().state.puntos, c.breaks ? 5 : 0);
    }
    // The beam drawn from the top of the screen down to the ship's nose.
    Fight f;
    f.w().state.laser = 1;
    f.w().spawn<Laser>(240, kShipRow - 8);
    f.step();
    bool drawn = false;
    for (const auto& cmd : f.w().draw_list().cmds)
        if (const auto* b = std::get_if<StretchCmd>(&cmd); b && b->art == Art::Laser) {
            EXPECT_EQ(b->y, 0);
            EXPECT_FLOAT_EQ(b->y + b->h, static_cast<float>(kShipRow - 16 + Laser::kFlareY));
            drawn = true;
        }
    EXPECT_TRUE(drawn);
}

TEST(Laser, GoesWithItsSoundAtItsNextUpdateOnceTheShipIsLost) {
    Fight f;
    auto& s = f.w().state;
    s.laser = 1;
    f.w().spawn<Laser>(240, kShipRow - 8);
    f.step(5);
    s.vidas = 0;
    f.step();  // the director removes the ship before the laser's update
    EXPECT_EQ(f.w().count<Laser>(), 0);
    EXPECT_FALSE(f.w().audio.is_playing("snd_laser"));
    EXPECT_EQ(f.count({R"("op":"stop","name":"snd_laser")"}), 1);
}

TEST(Laser, LeavingTheScreenWhileItRunsStopsTheLoop) {
    Fight f;
    f.w().state.laser = 1;
    f.w().spawn<Laser>(240, kShipRow - 8);
    f.step(10);
    ASSERT_TRUE(f.w().audio.is_playing("snd_laser"));
    f.w().restart_screen();
    f.step();
    EXPECT_FALSE(f.w().audio.is_playing("snd_laser"));
    EXPECT_EQ(f.w().count<Laser>(), 0);
}

// What each power-up does to each target class.
TEST(PowerUpBreaks, TheTable) {
    struct Target {
        std::string name;
        std::function<Entity&(World&, double, double)> make;
        bool laser_only;
        bool debris;
        double points;
    };
    auto make = [](auto tag) {
        using T = typename decltype(tag)::type;
        return [](World& w, double x, double y) -> Entity& { return w.spawn<T>(x, y); };
    };
    const std::vector<Target> targets{
        {"meteorito", make(std::type_identity<Meteorito>{}), false, true, 5},
        {"efd", make(std::type_identity<Efd>{}), false, true, 5},
        {"fugaz_mini", make(std::type_identity<FugazMini>{}), false, true, 5},
        {"disparo_enemigo", make(std::type_identity<DisparoEnemigo>{}), false, true, 0},
        {"disparo_enem_v2", make(std::type_identity<DisparoEnemV2>{}), false, false, 0},
        {"saboteador", make(std::type_identity<Saboteador>{}), true, true, 5},
    };
    for (int which = 1; which <= 3; ++which) {
        for (const Target& t : targets) {
            Fight f;
            auto& s = f.w().state;
            s.dir = 1;
            const bool laser = which == 3;
            // The shield and the boost stay where they are made once the ship is gone, away
            // from it; the laser rides on the ship's nose and its beam rises up the lane.
            if (!laser) s.vivo = 0;
            const char* kind = which == 1 ? "escudo" : which == 2 ? "boost" : "laser";
            if (which == 1) f.w().spawn<Escudo>(244, 400);
            if (which == 2) f.w().spawn<Boost>(244, 400);
            if (which == 3) f.w().spawn<Laser>(240, kShipRow - 8);
            const EntityId id = t.make(f.w(), 244, laser ? 300 : 400).id;
            const int ie_before = f.count({sound_played("snd_ie")});
            f.s.step();
            const bool handled = laser || !t.laser_only;
            EXPECT_EQ(!f.alive(id), handled) << t.name << " by " << kind;
            EXPECT_EQ(f.count({sound_played("snd_ie")}) - ie_before, handled ? 1 : 0) << t.name;
            EXPECT_EQ(f.w().count<Viruta>(), handled && t.debris ? 20 : 0) << t.name;
            EXPECT_EQ(s.puntos, handled ? t.points : 0) << t.name;
            EXPECT_EQ(f.w().count<Pickup>(), 0);  // no bonus roll after a power-up's break
        }
    }
}

TEST(PowerUpBreaks, TheArmouredSaboteurFliesThroughTheLaser) {
    Fight f;
    f.w().spawn<Laser>(240, kShipRow - 8);
    const EntityId id = f.w().spawn<SabotV2>(244, 300).id;
    f.step();
    EXPECT_TRUE(f.alive(id));
}

}  // namespace
}  // namespace velkoran
