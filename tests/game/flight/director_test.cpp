// The level director: the progress clock at each level's rate, the run clock, the star field
// and the Enter, P and S keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/session.h"
#include "core/approx.h"
#include "game/audio/music.h"
#include "game/flight/dep.h"
#include "game/flight/star.h"
#include "game/menus/boton_musica.h"
#include "game/menus/boton_sonido.h"

namespace velkoran {
namespace {

Session flight(int level) {
    return Session({.screen = "n1", .level = level, .invincible = true});
}

TEST(Director, ProgressRunsAtEachLevelsDivisor) {
    const double divisors[] = {5.5, 5.3, 5.1, 4.9, 4.7, 4.5, 4.5, 4.5, 4.3, 4.1,
                               3.9, 3.9, 3.9, 3.9, 3.9, 3.9, 3.9, 3.9, 3.9, 3.8};
    for (int level = 1; level <= 20; ++level) {
        Session s = flight(level);
        s.run_until(120);
        const Dep& dep = *s.world().first<Dep>();
        EXPECT_NEAR(dep.cont, 120 * 5.0 / 60 / divisors[level - 1], 1e-9) << level;
        EXPECT_EQ(dep.t, static_cast<int>(std::floor(dep.cont)));
        EXPECT_TRUE(eq(dep.contador, 2)) << level;
    }
}

TEST(Director, TheFirstTickOfLevelOneIsTracedOnFrame67) {
    Session s = flight(1);
    s.record_trace();
    s.run_until(70);
    std::vector<std::string> ticks;
    for (const auto& l : s.trace().lines())
        if (l.find(R"("ev":"tick")") != std::string::npos) ticks.push_back(l);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], R"({"f":67,"ev":"tick","t":1})");
}

TEST(Director, BothClocksStandStillWhilePaused) {
    Session s = flight(3);
    s.run_until(100);
    const Dep& dep = *s.world().first<Dep>();
    const double cont = dep.cont, contador = dep.contador;
    s.world().state.pausa = 1;
    s.run_until(400);
    EXPECT_EQ(dep.cont, cont);
    EXPECT_EQ(dep.contador, contador);
    s.world().state.pausa = 0;
    s.step();
    EXPECT_GT(dep.cont, cont);
}

TEST(Director, PFreezesTheFieldButNotTheRunClockAndSBringsItBack) {
    Session s = flight(2);
    s.run_until(60);
    const Dep& dep = *s.world().first<Dep>();
    auto& st = s.world().state;
    s.step({{InputEvent::Type::KeyDown, Key::P}});
    const double cont = dep.cont, contador = dep.contador;
    for (int i = 0; i < 30; ++i) s.step();
    EXPECT_EQ(st.vely, 0);
    EXPECT_EQ(st.velx, 0);
    EXPECT_NEAR(dep.cont, cont, 1e-12);
    EXPECT_TRUE(eq(dep.contador, contador + 0.5));
    EXPECT_EQ(dep.vel_memo, 1);
    EXPECT_EQ(dep.vely_memo, 5);
    s.step({{InputEvent::Type::KeyUp, Key::P}, {InputEvent::Type::KeyDown, Key::S}});
    EXPECT_EQ(st.vely, 5);
    EXPECT_EQ(st.velx, 10);
    EXPECT_EQ(dep.vel_memo, 0);
}

TEST(Director, EnterRestartsTheGameOnTheMainMenu) {
    Session s = flight(1);
    s.run_until(200);
    s.step({{InputEvent::Type::KeyDown, Key::Enter}});
    EXPECT_EQ(s.world().screen(), "menu");
    EXPECT_EQ(s.world().first<Dep>(), nullptr);
}

int level_tracks_playing(const Audio& a) {
    int n = 0;
    for (std::string_view t : level_tracks()) n += a.is_playing(t) ? 1 : 0;
    return n;
}

// The restart keeps the two toggles of the whole program, with the mute chosen on them, and
// starts in silence: no level track under the menu track, and F1 then starts one track.
TEST(Director, EnterRestartsInSilenceAndKeepsTheChosenMutes) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        Session s({.screen = "menu", .level = 1});
        World& w = s.world();
        s.step();
        ASSERT_EQ(w.count<BotonMusica>(), 1);
        if (muted) {
            w.first<BotonMusica>()->sprite.frame = 1;
            w.first<BotonSonido>()->sprite.frame = 1;
        }
        s.step({{InputEvent::Type::KeyDown, Key::F1}});
        s.step({{InputEvent::Type::KeyUp, Key::F1}});
        ASSERT_EQ(w.screen(), "n1");
        s.run_until(120);
        if (!muted) {
            EXPECT_EQ(level_tracks_playing(w.audio), 1);
        }
        s.step({{InputEvent::Type::KeyDown, Key::Enter}});
        s.step({{InputEvent::Type::KeyUp, Key::Enter}});
        ASSERT_EQ(w.screen(), "menu");
        EXPECT_EQ(w.count<BotonMusica>(), 1) << "never duplicated";
        EXPECT_EQ(w.count<BotonSonido>(), 1);
        EXPECT_EQ(w.first<BotonMusica>()->sprite.frame, muted ? 1 : 0);
        EXPECT_EQ(w.first<BotonSonido>()->sprite.frame, muted ? 1 : 0);
        EXPECT_EQ(w.state.silencio, muted ? 1 : 0);
        EXPECT_EQ(w.state.silencio2, muted ? 1 : 0);
        EXPECT_EQ(level_tracks_playing(w.audio), 0) << "no level track under the menu track";
        EXPECT_TRUE(w.audio.is_playing(kMenuTrack));
        EXPECT_EQ(w.audio.is_paused(kMenuTrack), muted);
        s.step({{InputEvent::Type::KeyDown, Key::F1}});
        s.step({{InputEvent::Type::KeyUp, Key::F1}});
        ASSERT_EQ(w.screen(), "n1");
        s.step();
        EXPECT_EQ(level_tracks_playing(w.audio), muted ? 0 : 1) << "one copy of the track";
    }
}

// Frames on which stars were created.
std::vector<std::int64_t> star_frames(const Trace& trace) {
    std::vector<std::int64_t> out;
    for (const auto& l : trace.lines()) {
        if (l.find(R"("ev":"create","kind":"star")") == std::string::npos) continue;
        out.push_back(std::stoll(l.substr(5)));
    }
    return out;
}

TEST(Director, FillsTheFieldWith32StarsAndStreamsMoreWhileItMoves) {
    Session s = flight(1);
    s.record_trace();
    s.step();
    EXPECT_EQ(s.world().count<Star>(), 32);
    s.run_until(100);
    s.world().state.vely = 0;  // a standing field makes no stars, and the timer keeps going
    s.run_until(200);
    s.world().state.vely = 5;
    s.run_until(208);
    auto frames = star_frames(s.trace());
    ASSERT_GE(frames.size(), 32u);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 1), 32);
    frames.erase(frames.begin(), frames.begin() + 32);
    // One second in, then 7 and 8 frames apart (7.5 on average); none while the field stands,
    // and the next one within 8 frames of it moving again.
    const std::vector<std::int64_t> expected = {60, 67, 75, 82, 90, 97};
    ASSERT_GE(frames.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::int64_t>(frames.begin(), frames.begin() + 6), expected);
    EXPECT_EQ(frames.size(), expected.size() + 1);
    EXPECT_GT(frames.back(), 200);
    EXPECT_LE(frames.back(), 208);
}

TEST(Director, BackgroundStarsFallWithTheFieldAndOnlyTurnWhenItStands) {
    Session s = flight(1);
    s.step();
    Star& star = *s.world().first<Star>();
    const double y = star.y, angle = star.sprite.angle;
    s.step();
    EXPECT_DOUBLE_EQ(star.y, y + 5);
    s.world().state.vely = 0;
    s.step();
    EXPECT_DOUBLE_EQ(star.y, y + 5);
    EXPECT_DOUBLE_EQ(star.sprite.angle, angle + 2);
}

// A display of another shape shows more of the field's sky: every star is also drawn where the
// field's band repeats into the view, never where the field itself is, and nothing of the
// game changes with the view.
TEST(Director, TheSkyBeyondTheFieldRepeatsTheFieldsStars) {
    const auto stars_drawn = [](const DrawList& l, float top, float bottom, float left,
                                float right) {
        int n = 0;
        for (const auto& c : l.cmds)
            if (const auto* p = std::get_if<SpriteCmd>(&c); p && p->art == Art::Star)
                n += p->x >= left && p->x < right && p->y >= top && p->y < bottom;
        return n;
    };
    Session plain = flight(1), tall = flight(1), wide = flight(1);
    tall.world().set_view(view_for(390, 844));    // a phone: bands above and below
    wide.world().set_view(view_for(1920, 1080));  // a wide window: bands at the sides
    const View tv = tall.world().view(), wv = wide.world().view();
    EXPECT_LT(tv.top, -20);
    EXPECT_GT(tv.bottom, 874);
    EXPECT_FLOAT_EQ(tv.left, 0);
    EXPECT_LT(wv.left, -400);
    EXPECT_FLOAT_EQ(wv.top, 0);
    for (Session* s : {&plain, &tall, &wide}) s->run_until(400);  // the stream reaches the bottom
    EXPECT_EQ(tall.world().dump_json(), plain.world().dump_json());
    EXPECT_EQ(wide.world().dump_json(), plain.world().dump_json());
    const DrawList &p = plain.world().draw_list(), &t = tall.world().draw_list(),
                   &w = wide.world().draw_list();
    EXPECT_EQ(stars_drawn(p, -1000, 0, -600, 1100), 0);
    EXPECT_GT(stars_drawn(t, tv.top, 0, 0, 480), 0);  // the band above is the field's sky
    EXPECT_GT(stars_drawn(w, 0, 854, wv.left, -16), 4);
    EXPECT_GT(stars_drawn(w, 0, 854, 496, wv.right), 4);
    // Within the field the same stars as ever.
    EXPECT_EQ(stars_drawn(t, 0, 854, -16, 496), stars_drawn(p, 0, 854, -16, 496));
    EXPECT_EQ(stars_drawn(w, 0, 854, -16, 496), stars_drawn(p, 0, 854, -16, 496));
}

TEST(Director, AViewFitsTheFieldWholeAndCentred) {
    const struct {
        double w, h;
        View v;
    } cases[] = {
        {480, 854, {0, 0, 480, 854}},    {960, 1708, {0, 0, 480, 854}},
        {854, 854, {-187, 0, 667, 854}}, {480, 1000, {0, -73, 480, 927}},
        {0, 100, {0, 0, 480, 854}},
    };
    for (const auto& c : cases) {
        const View v = view_for(c.w, c.h);
        EXPECT_NEAR(v.left, c.v.left, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.top, c.v.top, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.right, c.v.right, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.bottom, c.v.bottom, 0.01) << c.w << "x" << c.h;
    }
    // A touch beyond the field acts at its nearest edge.
    EXPECT_EQ(field_coordinate(-30, 480), 0);
    EXPECT_EQ(field_coordinate(700, 480), 479.5);
    EXPECT_EQ(field_coordinate(123, 480), 123);
    EXPECT_EQ(field_coordinate(std::nan(""), 854), 0);
}

}  // namespace
}  // namespace velkoran
