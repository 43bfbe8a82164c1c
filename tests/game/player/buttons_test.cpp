// The accelerate and fire buttons.
#include <gtest/gtest.h>

#include "core/approx.h"
#include "game/hazards/meteorito.h"
#include "game/player/disparo_nave.h"
#include "game/player/lanes.h"
#include "tests/game/player/fight_fixture.h"

namespace velkoran {
namespace {

using namespace fight_test;

// Steps a flight to a chosen frame, feeds in a key or touch, and reads the two buttons' sprites
// together with the shared run state. Time is counted in frames, 60 to the second, so 300 frames
// make contnave 5. The accelerate button waits on contnave and shows its effect in vely, while the
// fire button fills its own contdisparo and spends it on a DisparoNave. Each flight starts one
// frame in and run_to takes an absolute frame number, so a key sent after run_to(300) lands in
// frame 301. The order matters: press and tap use two frames, press_only one.
TEST(AccelerateButton, UsableFromThe301stUnhurtFrameKeyTogglesTenAndFive) {
    {
        Fight f;
        f.run_to(299);
        EXPECT_EQ(f.accel().sprite.alpha, 0.5);  // dim from the first unpaused frame
        f.press_only(Key::Up);  // frame 300: contnave is exactly 5, neither dim nor usable
        ASSERT_TRUE(eq(f.w().state.contnave, 5));
        EXPECT_EQ(f.w().state.vely, 5);
        EXPECT_EQ(f.accel().sprite.frame, 0);
        EXPECT_EQ(f.accel().sprite.alpha, 0.5);
    }
    Fight f;
    BotonAcelerar& b = f.accel();
    f.run_to(300);
    f.press_only(Key::Up);  // frame 301
    EXPECT_EQ(f.w().state.vely, 10);
    EXPECT_EQ(b.sprite.frame, 1);
    EXPECT_EQ(b.sprite.alpha, 1);
    f.step();
    f.press_only(Key::Up);
    EXPECT_EQ(f.w().state.vely, 5);
    EXPECT_EQ(b.sprite.frame, 0);
}

// Key and tap speed up alike, to 10, but slow down differently: the key returns vely to 5, as the
// test above checks, and a tap to 4. Sharing one toggle between the two inputs would break one of
// these tests.
TEST(AccelerateButton, TapSlowsToFourNotFive) {
    Fight f;
    f.run_to(310);
    f.tap(f.accel().x, f.accel().y);
    EXPECT_EQ(f.w().state.vely, 10);
    EXPECT_EQ(f.accel().sprite.frame, 1);
    f.tap(f.accel().x, f.accel().y);
    EXPECT_EQ(f.w().state.vely, 4);
    EXPECT_EQ(f.accel().sprite.frame, 0);
}

TEST(AccelerateButton, AHitDimsAndUnlightsItForAnotherFiveSeconds) {
    Fight f;
    f.run_to(310);
    f.press(Key::Up);
    ASSERT_EQ(f.accel().sprite.frame, 1);
    // A meteorite dropped on the ship.
    f.w().spawn<Meteorito>(f.ship().x, f.ship().y);
    // The button is lit and vely is 10 when the meteorite lands. The hit alone must bring back 5,
    // frame 0 and the dim look, with no second press. The Up that follows is ignored because the
    // wait has begun again.
    f.step(2);
    EXPECT_EQ(f.w().state.vidas, 2);
    EXPECT_EQ(f.w().state.vely, 5);
    EXPECT_EQ(f.accel().sprite.frame, 0);
    EXPECT_EQ(f.accel().sprite.alpha, 0.5);
    f.press(Key::Up);
    EXPECT_EQ(f.w().state.vely, 5);
}

TEST(AccelerateButton, DeafWhileABoostIsInPlayOrTheRunIsPaused) {
    for (const bool paused : {false, true}) {
        Fight f;
        f.run_to(310);
        f.press(Key::Up);
        ASSERT_EQ(f.w().state.vely, 10);
        if (paused)
            f.w().state.pausa = 1;
        else
            f.w().state.boost = 1;
        // Read after the flag is set but before any frame runs with it, so the check below catches
        // a dimming or brightening caused by the pause or the boost, as well as one caused by the
        // input.
        const double alpha = f.accel().sprite.alpha;
        f.press(Key::Up);
        f.tap(f.accel().x, f.accel().y);
        EXPECT_EQ(f.w().state.vely, 10) << paused;
        EXPECT_EQ(f.accel().sprite.frame, 1) << paused;
        EXPECT_EQ(f.accel().sprite.alpha, alpha) << paused;
    }
}

TEST(FireButton, ChargeStepsEveryTwoSecondsAndFiresFromThe600thFrame) {
    Fight f;
    BotonDisparo& b = f.fire();
    for (const auto& [frame, step] :
         {std::pair{119, 0}, {120, 1}, {239, 1}, {240, 2}, {360, 3}, {480, 4}}) {
        f.run_to(frame);
        EXPECT_EQ(b.sprite.frame, step) << frame;
    }
    // The early press must also cost nothing: had it emptied the charge, the shot at frame 600
    // would not come. The fourth step, reached at 480, stays on show until the charge is full.
    f.run_to(540);
    f.press(Key::Space);  // 9 s: nothing
    EXPECT_EQ(f.w().count<DisparoNave>(), 0);
    f.run_to(599);
    EXPECT_EQ(b.sprite.frame, 4);
    EXPECT_EQ(b.lleno, 0);
    f.press_only(Key::Space);  // frame 600: full and fired at once
    ASSERT_EQ(f.w().count<DisparoNave>(), 1);
    EXPECT_EQ(f.count({created("disparo_nave"), R"("x":240,"y":668)"}), 1);  // ship y - 32
    EXPECT_EQ(f.count({sound_played("snd_disparo_nave")}), 1);
    EXPECT_EQ(b.sprite.frame, 0);
    EXPECT_EQ(b.lleno, 0);
    EXPECT_NEAR(b.contdisparo, 0, 1e-9);
}

// 300 frames are 5 s of charge, past the step at 4 s and short of the one at 6 s, hence frame 2.
// If the 180 paused frames counted, it would be 8 s and frame 4.
TEST(FireButton, APauseHoldsTheCharge) {
    Fight f;
    f.run_to(300);
    f.w().state.pausa = 1;
    f.step(180);
    f.w().state.pausa = 0;
    EXPECT_TRUE(eq(f.fire().contdisparo, 5));
    EXPECT_EQ(f.fire().sprite.frame, 2);
}

TEST(FireButton, AChargedShotFiredWhilePausedWaitsFadedUntilResume) {
    for (const bool by_key : {true, false}) {
        SCOPED_TRACE(by_key ? "Space" : "tap");
        Fight f;
        f.run_to(610);
        f.w().state.pausa = 1;
        const BotonDisparo& b = f.fire();
        // The frame that fires: the shot is faded from the first picture on.
        f.s.step({by_key ? key_down(Key::Space) : touch_down(b.x, b.y)});
        ASSERT_EQ(f.w().count<DisparoNave>(), 1);
        DisparoNave& shot = *f.w().first<DisparoNave>();
        EXPECT_EQ(shot.sprite.alpha, 0.2);
        // Counting the matches keeps the loop from passing with nothing checked: if no command
        // carried the shot's art, the alpha test inside would never run.
        int drawn = 0;
        for (const auto& c : f.w().draw_list().cmds)
            if (const auto* sp = std::get_if<SpriteCmd>(&c); sp && sp->art == shot.sprite.art) {
                EXPECT_FLOAT_EQ(sp->alpha, 0.2f);
                ++drawn;
            }
        EXPECT_EQ(drawn, 1);
        f.s.step({by_key ? key_up(Key::Space) : touch_up(b.x, b.y)});
        f.step(10);
        EXPECT_EQ(shot.y, kShipRow - 32);
        EXPECT_EQ(shot.sprite.alpha, 0.2);
        // The charge is spent at the moment of firing, even in a pause, and the paused frames
        // since then have added nothing to it.
        EXPECT_NEAR(f.fire().contdisparo, 0, 1e-9);
        f.w().state.pausa = 0;
        // Three frames at 10 px each give the 30 px climb, so the shot moves in the very first
        // frame after the pause.
        f.step(3);
        EXPECT_EQ(shot.y, kShipRow - 32 - 30);
        EXPECT_EQ(shot.sprite.alpha, 1);
    }
}

TEST(FireButton, SpaceAndATapInOneFrameMakeOneShot) {
    Fight f;
    f.run_to(610);
    const BotonDisparo& b = f.fire();
    // Both events go into one step so that they meet the same full charge. In separate frames the
    // second would find it already empty, and the test would prove nothing.
    f.s.step({key_down(Key::Space), touch_down(b.x, b.y)});
    EXPECT_EQ(f.w().count<DisparoNave>(), 1);
    EXPECT_EQ(f.count({sound_played("snd_disparo_nave")}), 1);
}

TEST(FireButton, NeverFiresOnceTheShipIsGone) {
    Fight f;
    f.run_to(610);
    f.w().state.vidas = 0;
    f.step();  // the director removes the ship
    ASSERT_EQ(f.w().state.vivo, 0);
    f.press(Key::Space);
    f.tap(f.fire().x, f.fire().y);
    EXPECT_EQ(f.count({created("disparo_nave")}), 0);
    EXPECT_EQ(f.fire().lleno, 1);
    // It keeps its charge, but shows none it could use: frame 0, greyed and faded.
    const BotonDisparo& b = f.fire();
    int drawn = 0;
    for (const auto& c : f.w().draw_list().cmds)
        if (const auto* sp = std::get_if<SpriteCmd>(&c); sp && sp->art == b.sprite.art) {
            EXPECT_EQ(sp->frame, 0);
            EXPECT_LT(sp->alpha, 0.5f);
            EXPECT_LT(sp->color.r, 255);
            ++drawn;
        }
    EXPECT_EQ(drawn, 1);
}

TEST(EquippedLooks, TheButtonsAndTheShotWearTheEquippedSkinsAtTheirCreation) {
    Fight f;  // the buttons were made with the starter looks
    EXPECT_EQ(f.accel().sprite.art, Art::BotonAcelerar3001);
    EXPECT_EQ(f.fire().sprite.art, Art::BotonDisparo4001);
    {
        SaveFile::Block b = f.w().save.open();
        b.set_num("Memoria", "selected_blaster", 2005);
        b.set_num("Memoria", "selected_button", 3009);
        b.set_num("Memoria", "selected_button2", 4003);
    }
    // Saving the new choices does not change buttons that already exist; the restart makes new
    // ones. That is why accel() and fire() are looked up again here and no reference is kept
    // across the restart.
    f.w().restart_screen();
    f.step();
    EXPECT_EQ(f.accel().sprite.art, Art::BotonAcelerar3009);
    EXPECT_EQ(f.fire().sprite.art, Art::BotonDisparo4003);
    f.run_to(620);
    f.press(Key::Space);
    ASSERT_NE(f.w().first<DisparoNave>(), nullptr);
    EXPECT_EQ(f.w().first<DisparoNave>()->sprite.art, Art::DisparoNave2005);
}

}  // namespace
}  // namespace velkoran
