// The end of a run: the finish contact and its sound, the rating against the three limits, the
// diamonds that only rise, the three-diamond bonus, game over, and both at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/flight/pause_panel.h"
#include "game/flight/run_result.h"
#include "game/flight/suma_de_puntos.h"
#include "game/flight/win_panel.h"
#include "tests/game/flight/flight_fixture.h"

namespace velkoran {
namespace {

int count_lines(Session& s, const std::string& needle) {
    const auto& l = s.trace().lines();
    return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const std::string& line) {
        return line.find(needle) != std::string::npos;
    }));
}

// Level 1's limits are 100, 50 and 35 seconds.
TEST(EndOfRun, TheRunIsRatedAgainstTheLevelsThreeLimits) {
    struct Case {
        double seconds;
        int lives;
        double stored_before;  // -1: no key yet
        const char* texto;
        double stored_after;  // -1: still no key
        double bonus;
    };
    const Case cases[] = {
        {30, 3, -1, "You Win ", 3, 500},   // 0 raised to 1, 2 and 3 in one frame
        {40, 3, -1, "You Win ", 2, 0},     // under limit 2 only
        {60, 3, -1, "You Win ", 1, 0},     // under limit 1 only
        {100, 3, -1, "You Lose ", -1, 0},  // equal to the first limit is not under it
        {150, 3, 2, "You Lose ", 2, 0},    // a slow finish stores nothing
        {30, 2, -1, "You Win ", 2, 0},     // the third diamond needs three lives
        {45, 3, 3, "You Win ", 3, 0},      // a better count is never lowered
        {30, 3, 3, "You Win ", 3, 0},      // a second three-diamond finish earns no bonus
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seconds << " s, " << c.lives << " lives, stored " << c.stored_before);
        Flight f(1);
        if (c.stored_before >= 0) f.w().save.open().set_num("Diamantes", "D1", c.stored_before);
        f.finish_at(c.seconds, c.lives);
        EXPECT_EQ(f.w().state.ganador, 1);
        EXPECT_EQ(f.w().first<WinPanel>()->texto, c.texto);
        EXPECT_EQ(f.stored("Diamantes", "D1"), c.stored_after);
        EXPECT_EQ(f.w().state.puntos, c.bonus);
        EXPECT_EQ(f.dep().imprimir_dia, c.bonus > 0 ? 1 : 0);
    }
}

// Every finish, "You Lose " too, is a finishing time: it goes to the records when it beats the
// level's best, and a lost run goes nowhere.
TEST(EndOfRun, AFinishIsTimedAgainstTheLevelsBest) {
    struct Case {
        double best_before;  // 0: never finished
        double seconds;
        bool new_best;
        double best_after;
    };
    const Case cases[] = {
        {0, 30, true, 30},    // the first finish sets the best
        {40, 30, true, 30},   // a faster one beats it
        {20, 30, false, 20},  // a slower one leaves it
        {0, 150, true, 150},  // over the first limit, and still a finish
        {30, 30, false, 30},  // the same time is no new best
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.best_before << " then " << c.seconds);
        Flight f(4);
        if (c.best_before > 0) f.w().records.record_finish(4, c.best_before);
        f.finish_at(c.seconds);
        for (int i = 0; i < 30; ++i) f.session.step();
        ASSERT_TRUE(f.dep().finish_record.has_value());
        EXPECT_EQ(f.dep().finish_record->new_best, c.new_best);
        EXPECT_NEAR(f.w().records.best_time(4).value_or(-1), c.best_after, 1e-9);
        EXPECT_FALSE(f.w().records.best_time(3).has_value());
    }
    Flight lost(4, false);
    lost.session.step();
    lost.w().state.vidas = 0;
    for (int i = 0; i < 10; ++i) lost.session.step();
    EXPECT_EQ(lost.dep().game_over, 1);
    EXPECT_FALSE(lost.dep().finish_record.has_value());
    EXPECT_FALSE(lost.w().records.any_finished());
}

// The end panel's medallion lights the diamonds this run earned, one after another.
TEST(EndOfRun, TheMedallionLightsTheRunsDiamondsInTurn) {
    const auto lit = [](World& w) {
        int n = 0;
        for (const auto& c : w.draw_list().cmds)
            if (const auto* s = std::get_if<SpriteCmd>(&c);
                s && s->art == Art::Gem && s->frame == 1)
                ++n;
        return n;
    };
    const struct {
        double seconds;
        int lives, diamonds;
    } cases[] = {{150, 3, 0}, {60, 3, 1}, {40, 3, 2}, {30, 2, 2}, {30, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, " << c.lives << " lives");
        Flight f(1);
        f.finish_at(c.seconds, c.lives);
        EXPECT_EQ(run_diamonds(f.dep(), c.lives), c.diamonds);
        EXPECT_EQ(lit(f.w()), 0) << "none lit at once";
        int seen = 0;
        for (int i = 0; i < 120; ++i) {
            f.session.step();
            EXPECT_GE(lit(f.w()), seen) << "once lit, a gem stays lit";
            seen = lit(f.w());
        }
        EXPECT_EQ(seen, c.diamonds);
    }
}

TEST(EndOfRun, TheEndPanelSaysANewBestAndALostRunThatNothingIsBanked) {
    Flight first(2);
    first.finish_at(34.1);
    for (int i = 0; i < 150; ++i) first.session.step();
    const auto has = [](Flight& f, const std::string& t) {
        const auto texts = f.texts();
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    EXPECT_TRUE(has(first, "New best: 34.10 sec"));
    EXPECT_FALSE(has(first, kNotBankedText));

    Flight slower(2);
    slower.w().records.record_finish(2, 31);
    slower.finish_at(40);
    for (int i = 0; i < 150; ++i) slower.session.step();
    EXPECT_TRUE(has(slower, "Best: 31.00 sec"));

    Flight lost(2, false);
    lost.session.step();
    lost.w().state.vidas = 0;
    for (int i = 0; i < 40; ++i) lost.session.step();
    EXPECT_TRUE(has(lost, kNotBankedText));
    EXPECT_FALSE(has(lost, "New best: 34.10 sec"));
}

TEST(EndOfRun, TheBonusComesOnceAndTheTotalCountsItEveryFrame) {
    Flight f(1);
    f.w().save.open().set_num("M", "Money", 1000);
    f.finish_at(30);
    const double avance = f.dep().puntos_avance;
    for (int i = 0; i < 120; ++i) f.session.step();
    EXPECT_EQ(f.w().state.puntos, 500);
    EXPECT_EQ(f.dep().puntos_avance, avance) << "frozen at the frame of the finish";
    EXPECT_EQ(f.w().state.puntostotales, 1000 + 500 + avance);
    EXPECT_EQ(f.w().state.vely, 1);
    EXPECT_EQ(f.stored("M", "Money"), 1000) << "banked only when leaving";
    // Points scored after the finish (a shot still on its way) join the total.
    f.w().state.puntos += 5;
    f.session.step();
    EXPECT_EQ(f.w().state.puntostotales, 1000 + 505 + avance);
}

TEST(EndOfRun, AHealthPackTakenAfterTheFinishBringsTheThirdDiamond) {
    Flight f(1);
    f.finish_at(30, 2);
    EXPECT_EQ(f.stored("Diamantes", "D1"), 2);
    EXPECT_EQ(f.dep().imprimir_dia, 0);
    f.w().state.vidas = 3;  // the pack lands
    f.session.step();
    EXPECT_EQ(f.stored("Diamantes", "D1"), 3);
    EXPECT_EQ(f.w().state.puntos, 500);
    EXPECT_EQ(f.dep().imprimir_dia, 1);
}

TEST(EndOfRun, TheWinSoundBelongsToTheFirstFrameOfContactOnly) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        Flight f(1);
        f.session.record_trace();
        f.session.step();
        f.w().state.silencio2 = muted ? 1 : 0;
        f.w().spawn<Meta>(240, kShipRow - 5);
        f.session.step();
        f.w().state.silencio2 = 0;  // unmuted while the contact lasts
        for (int i = 0; i < 5; ++i) f.session.step();
        EXPECT_GT(f.w().first<Ship>()->contmsc, 1);
        EXPECT_EQ(count_lines(f.session, R"("op":"play","name":"snd_win")"), muted ? 0 : 1);
    }
}

TEST(EndOfRun, LosingTheLastLifeShowsGameOverAndStoresNothing) {
    Flight f(2);
    f.session.run_until(300);
    const double clock = f.dep().contador;
    f.w().state.vidas = -1;  // two hits in one frame
    f.session.step();
    EXPECT_EQ(f.w().first<Ship>(), nullptr);
    EXPECT_EQ(f.w().state.vivo, 0);
    EXPECT_EQ(f.dep().game_over, 1);
    PausePanel& panel = *f.w().first<PausePanel>();
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(panel.texto, "Game Over");
    EXPECT_EQ(panel.nivel_activo, 1);
    EXPECT_EQ(panel.sprite.alpha, 0.6);
    EXPECT_TRUE(f.button(BotonP::Role::LevelList)->shown());
    EXPECT_TRUE(f.button(BotonP::Role::Restart)->shown());
    EXPECT_FALSE(f.button(BotonP::Role::NextLevel)->shown());
    EXPECT_FALSE(f.w().first<WinPanel>()->shown());
    EXPECT_EQ(f.button(BotonP::Role::Pause), nullptr) << "nothing left to pause";
    for (int i = 0; i < 60; ++i) f.session.step();
    EXPECT_EQ(f.w().state.vely, 1);
    EXPECT_TRUE(eq(f.dep().contador, clock + 61.0 / 60)) << "the clock runs on";
    f.tap(BotonP::Role::Restart);
    EXPECT_TRUE(f.storage.files.empty()) << "a lost run banks nothing";
}

TEST(EndOfRun, ALastHitAfterTheFinishShowsBothPanelsAndStillBanks) {
    Flight f(1);
    f.finish_at(30);
    f.w().state.vidas = 0;
    f.session.step();
    f.session.step();
    EXPECT_EQ(f.w().state.vivo, 0);
    EXPECT_EQ(f.w().first<PausePanel>()->texto, "Game Over");
    EXPECT_TRUE(f.w().first<PausePanel>()->shown());
    EXPECT_TRUE(f.w().first<WinPanel>()->shown());
    EXPECT_TRUE(f.w().first<SumaDePuntos>()->shown());
    const double total = f.w().state.puntostotales;
    f.tap(BotonP::Role::LevelList);
    EXPECT_EQ(f.stored("M", "Money"), total);
}

}  // namespace
}  // namespace velkoran
