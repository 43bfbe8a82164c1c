// The pause button and its six parked items: parking and showing, pause and resume, the three
// leaving buttons with their banking, and the pause that comes with a loss of focus.
#include <gtest/gtest.h>
#include "game/flight/ending.h"

#include <algorithm>

#include "game/flight/ending.h"
#include "game/flight/pause_panel.h"
#include "game/flight/suma_de_puntos.h"
#include "game/flight/win_panel.h"
#include "tests/game/flight/flight_fixture.h"

namespace velkoran {
namespace {

// Drives whole flights without a window: each test builds a Flight, runs it to a chosen frame or
// finish, taps or touches buttons, then reads the world's state, the save and the trace. Paused
// runs, finished runs and the closing scene all go through the same buttons, so most checks
// compare values taken just before a tap with those a frame or so after it. The helper here
// matches raw text in the recorded trace lines, so tests that use it start recording before the
// event they look for.
bool traced(Session& s, const std::string& needle) {
    const auto& l = s.trace().lines();
    return std::any_of(l.begin(), l.end(), [&](const std::string& line) {
        return line.find(needle) != std::string::npos;
    });
}

TEST(PauseMenu, EveryItemButThePauseButtonWaitsOffTheRightEdge) {
    Flight f(3);
    f.session.step();
    struct Item {
        const char* what;
        double x, multiple;
    };
    // Positions are given in room widths, so the pause panel's 2 means x = 2 * kRoomWidth. The -1
    // is no position: it marks the one item that has to lie inside the room.
    const Item items[] = {
        {"pause button", f.button(BotonP::Role::Pause)->x, -1},
        {"level list", f.button(BotonP::Role::LevelList)->x, 1},
        {"restart", f.button(BotonP::Role::Restart)->x, 1},
        {"pause panel", f.w().first<PausePanel>()->x, 2},
        {"next level", f.button(BotonP::Role::NextLevel)->x, 3},
        {"points summary", f.w().first<SumaDePuntos>()->x, 4},
        {"end panel", f.w().first<WinPanel>()->x, 5},
    };
    for (const auto& it : items) {
        SCOPED_TRACE(it.what);
        if (it.multiple < 0)
            EXPECT_LT(it.x, kRoomWidth);
        else
            EXPECT_EQ(it.x, it.multiple * kRoomWidth);
    }
    // The frames and texts of the screen's setup.
    EXPECT_EQ(f.button(BotonP::Role::Pause)->frame(), 0);
    EXPECT_EQ(f.button(BotonP::Role::LevelList)->frame(), 2);
    EXPECT_EQ(f.button(BotonP::Role::Restart)->frame(), 3);
    EXPECT_EQ(f.button(BotonP::Role::NextLevel)->frame(), 4);
    EXPECT_EQ(f.w().first<PausePanel>()->texto, "PAUSE");
    // Parked items are wholly off-screen: nothing of them shows or takes a tap.
    for (Entity* e : f.w().all<Parked>()) {
        // The box can be absent, and x is only the item's origin, so a box reaching to the left of
        // it could still show at the edge. That is why the left side is tested as well, for items
        // parked at or beyond the room's width.
        const auto b = e->bbox();
        if (e->x >= kRoomWidth && b) {
            EXPECT_GE(b->left, kRoomWidth) << e->kind();
        }
    }
}

TEST(PauseMenu, PausingAtSpeedTenFreezesTheRunAndResumingRestoresIt) {
    Flight f(5);
    // Recording has to be on before the tap, or the check for the pause sound would have no line
    // to find.
    f.session.record_trace();
    f.session.run_until(200);
    // A fresh flight runs at 5, so 10 tells a remembered speed from a default one: a resume that
    // merely set the starting speed would fail below.
    f.w().state.vely = 10;  // accelerated
    f.tap(BotonP::Role::Pause);
    auto& s = f.w().state;
    EXPECT_EQ(s.pausa, 1);
    EXPECT_EQ(s.vely, 0);
    EXPECT_EQ(s.velx, 0);
    EXPECT_EQ(f.button(BotonP::Role::Pause)->frame(), 1);
    EXPECT_TRUE(f.w().first<PausePanel>()->shown());
    EXPECT_TRUE(f.button(BotonP::Role::LevelList)->shown());
    EXPECT_TRUE(f.button(BotonP::Role::Restart)->shown());
    EXPECT_FALSE(f.w().first<WinPanel>()->shown());
    EXPECT_TRUE(traced(f.session, R"("op":"play","name":"snd_pausa")"));
    // Copied before the wait and compared exactly after it. A paused frame must add nothing at all
    // to the clock, not even a rounding error.
    const double clock = f.dep().contador;
    for (int i = 0; i < 100; ++i) f.session.step();
    EXPECT_EQ(f.dep().contador, clock);

    f.tap(BotonP::Role::Pause);
    EXPECT_EQ(s.pausa, 0);
    // Pausing set both speeds to 0, so the 10 seen here must come from what was kept at the pause.
    EXPECT_EQ(s.vely, 10);
    EXPECT_EQ(s.velx, 10);
    EXPECT_EQ(f.button(BotonP::Role::Pause)->frame(), 0);
    EXPECT_EQ(f.w().first<PausePanel>()->x, 2 * kRoomWidth);
    EXPECT_EQ(f.button(BotonP::Role::LevelList)->x, kRoomWidth);
}

TEST(PauseMenu, LeavingButtonsBankOnlyAFinishedRun) {
    struct Case {
        const char* what;
        BotonP::Role button;
        bool finished;
        double finish_seconds;
        const char* screen_after;
    };
    // Unfinished rows are left from the pause, and their finish time of 0 is not used. Finished
    // rows cover a win and a loss on time, since both bank.
    const Case cases[] = {
        {"level list, paused", BotonP::Role::LevelList, false, 0, "niveles"},
        {"restart, paused", BotonP::Role::Restart, false, 0, "n1"},
        {"level list, won", BotonP::Role::LevelList, true, 30, "niveles"},
        {"restart, lost on time", BotonP::Role::Restart, true, 120, "n1"},
        {"next level, won", BotonP::Role::NextLevel, true, 60, "n1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Flight f(1);
        // With 200 points already stored, banking has to show as a sum. A run of 40 would give a
        // total of 240, while a paused run leaves 200.
        f.w().save.open().set_num("M", "Money", 200);
        if (c.finished) {
            f.session.run_until(200);  // a few ticks of distance points
            f.finish_at(c.finish_seconds);
        } else {
            f.session.run_until(100);
            f.tap(BotonP::Role::Pause);
        }
        // Read before the touch, because leaving starts another screen and the state may no longer
        // describe this run.
        const double total = f.w().state.puntostotales;
        const double run = total - 200;
        f.touch(c.button);
        if (c.finished) {
            // The frame that banks still shows the summary: never the run counted twice.
            const auto texts = f.texts();
            // For a run of 40 the text must still be that of 40 and 240. If the summary were
            // worked out again after banking, it would show 280.
            const std::string summary = SumaDePuntos::summary(run, total);
            EXPECT_NE(std::find(texts.begin(), texts.end(), summary), texts.end()) << summary;
        }
        // The touch is handled in one frame and the new screen is looked for after the next, which
        // leaves the banking frame's texts to be checked in between.
        f.session.step();
        EXPECT_EQ(f.w().screen(), c.screen_after);
        EXPECT_EQ(f.stored("M", "Money"), c.finished ? total : 200);
        if (c.finished) {
            // Without points in the run, the stored amount would be right even if nothing had been
            // banked.
            EXPECT_GT(total, 200);
        }
    }
}

// Banking puts the run's own points onto the points stored when the button is tapped: 520
// points another copy of the game banked after this run's finish stay, and two leaving buttons
// tapped in one frame bank once.
TEST(PauseMenu, BankingAddsTheRunsPointsToWhatIsStoredNowAndOnlyOnce) {
    Flight f(1);
    f.w().save.open().set_num("M", "Money", 200);
    f.session.run_until(200);
    f.finish_at(30);
    f.session.step();
    const double run = f.w().state.puntostotales - 200;
    // A run worth nothing could not tell banking once from banking twice, so the test stops here
    // in that case.
    ASSERT_GT(run, 0);
    SaveFile other;  // the other copy, on the same save area
    // Both save objects use the same storage, so this write changes what the flight finds when it
    // banks, though its own total still counts from 200.
    other.use(&f.storage);
    other.open().set_num("M", "Money", 720);
    const BotonP* list = f.button(BotonP::Role::LevelList);
    const BotonP* again = f.button(BotonP::Role::Restart);
    // Both places are worked out before the step, while the buttons certainly exist. The 36 added
    // to x aims the touch inside the button.
    const double lx = list->x + 36, ly = list->y, rx = again->x + 36, ry = again->y;
    // Two pointers in one event list, so that both buttons are hit within a single frame.
    f.session.step({{InputEvent::Type::TouchDown, Key::Left, 1, lx, ly},
                    {InputEvent::Type::TouchDown, Key::Left, 2, rx, ry}});
    // For a run of 40 this is 760. Writing the run's own total would leave 240, and banking for
    // each button would leave 800.
    EXPECT_EQ(f.stored("M", "Money"), 720 + run);
}

TEST(PauseMenu, RestartKeepsTheLevelAndNextLevelMovesOn) {
    Flight f(7);
    f.session.run_until(100);
    f.tap(BotonP::Role::Pause);
    f.tap(BotonP::Role::Restart);
    EXPECT_EQ(f.w().screen(), "n1");
    EXPECT_EQ(f.w().state.nivel, 7);
    // The screen is called "n1" before and after a restart, so its name proves little. The cleared
    // pause and the speeds, which pausing had set to 0, show that a new flight began.
    EXPECT_EQ(f.w().state.pausa, 0) << "the new flight starts unpaused";
    EXPECT_EQ(f.w().state.vely, 5);
    EXPECT_EQ(f.w().state.velx, 10);
    EXPECT_EQ(f.button(BotonP::Role::Pause)->frame(), 0);

    f.finish_at(30);
    // Recording begins only after the finish, so the stop found below belongs to the tap.
    f.session.record_trace();
    f.tap(BotonP::Role::NextLevel);
    EXPECT_TRUE(traced(f.session, R"("op":"stop_all")")) << "the finish jingle stops";
    EXPECT_EQ(f.w().state.nivel, 8);
    EXPECT_EQ(f.w().screen(), "n1");
    EXPECT_EQ(f.dep().contador, 1.0 / 60) << "afresh, one frame in";
}

TEST(PauseMenu, TheNextLevelButtonBanksOnceAndNeverRatesTheNextLevel) {
    Flight f(1);
    f.session.run_until(300);
    f.finish_at(60);
    f.tap(BotonP::Role::NextLevel);
    EXPECT_EQ(f.w().state.nivel, 2);
    EXPECT_EQ(f.stored("Diamantes", "D1"), 1);
    // The level number has already moved to 2 by now. A rating written after that change would
    // land under D2 instead of D1.
    EXPECT_EQ(f.stored("Diamantes", "D2"), -1) << "level 2 has not been flown";
    EXPECT_EQ(f.stored("M", "Money"), 40);
}

// After the last level the closing scene plays, untouched to its end or skipped by a tap, and
// the level pages follow either way.
TEST(PauseMenu, AfterTheLastLevelTheNextLevelButtonLeadsThroughTheEndingToTheLevelPages) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        Flight f(20);
        f.w().save.open().set_num("Diamantes", "D3", 2);
        f.finish_at(50);
        f.tap(BotonP::Role::NextLevel);
        EXPECT_EQ(f.w().state.nivel, 21);
        ASSERT_EQ(f.w().screen(), kEndingScreen);
        const Fin* fin = f.w().first<Fin>();
        ASSERT_NE(fin, nullptr);
        EXPECT_EQ(fin->diamonds, 5) << "level 20's three diamonds and level 3's two";
        if (skip) {
            f.session.step({{InputEvent::Type::TouchDown, Key::Left, 1, 30, 800}});
            f.session.step({{InputEvent::Type::TouchUp, Key::Left, 1, 30, 800}});
        } else {
            // The loop ends two frames short of the scene's length, where the ending must still be
            // up. The two steps after it complete kSceneFrames, and the level pages must then be
            // showing.
            for (int i = 0; i < Fin::kSceneFrames - 2; ++i) f.session.step();
            EXPECT_EQ(f.w().screen(), kEndingScreen) << "the scene plays to its end";
            f.session.step();
            f.session.step();
        }
        EXPECT_EQ(f.w().screen(), "niveles");
        EXPECT_EQ(f.w().state.nivel, 21) << "the scene changes nothing of the run";
    }
}

TEST(PauseMenu, LosingFocusPausesARunUnderWayAsTheButtonWould) {
    Flight f(4);
    f.session.record_trace();
    f.session.run_until(120);
    f.session.focus_lost();
    // No step lies between the loss of focus and this check: the pause takes hold at once, not in
    // the next frame.
    EXPECT_EQ(f.w().state.pausa, 1);
    EXPECT_EQ(f.button(BotonP::Role::Pause)->frame(), 1);
    EXPECT_EQ(f.button(BotonP::Role::Pause)->vely_memo, 5);
    EXPECT_TRUE(f.w().first<PausePanel>()->shown());
    EXPECT_TRUE(traced(f.session, R"("op":"play","name":"snd_pausa")"));
    // Paused already: it stays paused, and one tap resumes.
    f.session.focus_lost();
    EXPECT_EQ(f.w().state.pausa, 1);
    f.tap(BotonP::Role::Pause);
    EXPECT_EQ(f.w().state.pausa, 0);
    // The second loss of focus must not store the speed again. By then it is 0, and resuming would
    // leave the ship standing still.
    EXPECT_EQ(f.w().state.vely, 5);

    // An ended run stays as it is.
    Flight done(4);
    done.finish_at(40);
    done.session.focus_lost();
    EXPECT_EQ(done.w().state.pausa, 0);
    EXPECT_TRUE(done.button(BotonP::Role::NextLevel)->shown());
}

// A phone turned sideways, frame by frame: a run under way pauses on the first sideways frame
// and stays paused while it is held so, even when resume is tapped; upright again it waits
// paused with its menu showing. One pause sound for the whole hold; nothing on another screen or
// once the run has ended.
TEST(PauseMenu, TurningThePhoneSidewaysPausesAndUprightItStaysPaused) {
    struct Case {
        const char* what;
        // A frame each: '|' upright, '-' sideways; 'r' and 'R' a resume tap upright and sideways.
        const char* turns;
        int pausa_after;
        int pause_sounds;
    };
    const Case cases[] = {
        {"upright throughout", "||||||", 0, 0},    {"turned and back", "||---|||", 1, 1},
        {"held sideways", "|-------", 1, 1},       {"resumed upright after", "|--||r||", 0, 2},
        {"turned again later", "|--|r|--|", 1, 3}, {"a resume tapped sideways", "|-R-", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Flight f(4);
        f.session.run_until(120);
        f.session.record_trace();
        for (const char* t = c.turns; *t; ++t) {
            f.session.held_sideways(*t == '-' || *t == 'R');
            if (*t == 'r' || *t == 'R') {
                ASSERT_EQ(f.w().state.pausa, 1);
                f.tap(BotonP::Role::Pause);
            } else {
                f.session.step();
            }
            if (*t == '-') {
                EXPECT_EQ(f.w().state.pausa, 1);
                EXPECT_TRUE(f.w().first<PausePanel>()->shown());
            }
        }
        EXPECT_EQ(f.w().state.pausa, c.pausa_after);
        if (c.pausa_after == 1) {
            EXPECT_TRUE(f.w().first<PausePanel>()->shown()) << "the pause menu shows";
            EXPECT_EQ(f.button(BotonP::Role::Pause)->frame(), 1);
        }
        int sounds = 0;
        for (const auto& l : f.session.trace().lines())
            sounds += l.find(R"("op":"play","name":"snd_pausa")") != std::string::npos;
        EXPECT_EQ(sounds, c.pause_sounds);
    }
    // Another screen, or a run that has ended, stays as it is.
    Flight done(4);
    done.finish_at(40);
    done.session.held_sideways(true);
    done.session.step();
    EXPECT_EQ(done.w().state.pausa, 0);
    Session menu({.screen = "menu"});
    menu.step();
    menu.held_sideways(true);
    menu.step();
    EXPECT_EQ(menu.world().state.pausa, 0);
    EXPECT_EQ(menu.world().screen(), "menu");
}

}  // namespace
}  // namespace velkoran
