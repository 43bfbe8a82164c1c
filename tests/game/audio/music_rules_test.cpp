// Which track plays when: the level track of the band, pause and resume with the run, the music
// mute and the toggles that outlive the director's reset, the stops, and the menu music.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/session.h"
#include "core/entity.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/audio/music.h"

namespace velkoran {
namespace {

// The options screen's music toggle as the game keeps it: one entity across every screen that
// sets the flag from its frame in each step.
struct MusicToggle : Entity {
    int frame_shown = 1;
    std::string_view kind() const override { return "test_music_toggle"; }
    void create(World&) override { persistent = true; }
    void step(World& w) override { music_toggle_step(w, frame_shown); }
};

Session flight(int level, std::uint64_t seed = 1) {
    return Session({.screen = "n1", .level = level, .seed = seed, .invincible = true});
}

int level_tracks_playing(World& w) {
    int n = 0;
    for (std::string_view t : level_tracks()) n += w.audio.is_playing(t);
    return n;
}

TEST(LevelMusic, EachOfTheBandsThreeTracksComesUpAboutOneTimeInThree) {
    for (int level : {3, 12}) {
        std::map<std::string_view, int> seen;
        const int runs = 300;
        for (int seed = 1; seed <= runs; ++seed) {
            Session s = flight(level, static_cast<std::uint64_t>(seed));
            s.step();
            ASSERT_EQ(level_tracks_playing(s.world()), 1);
            for (std::string_view t : level_tracks())
                if (s.world().audio.is_playing(t)) ++seen[t];
        }
        const int band = level == 3 ? 1 : 3;
        ASSERT_EQ(seen.size(), 3u) << "level " << level;
        for (std::string_view t : band_tracks(band)) EXPECT_NEAR(seen[t], runs / 3, 30) << t;
    }
}

TEST(LevelMusic, PausingTheRunPausesTheTrackButNotTheLaserAndResumingGoesOn) {
    Session s = flight(7);
    World& w = s.world();
    s.run_until(30);
    std::string_view track;
    for (std::string_view t : band_tracks(2))
        if (w.audio.is_playing(t)) track = t;
    ASSERT_FALSE(track.empty());
    w.audio.play("snd_laser", 2, true);
    w.state.pausa = 1;
    s.step();
    EXPECT_TRUE(w.audio.is_paused(track));
    const auto held = w.audio.position(track);
    s.run_until(200);
    EXPECT_EQ(w.audio.position(track), held);
    EXPECT_TRUE(w.audio.is_playing("snd_laser"));
    EXPECT_FALSE(w.audio.is_paused("snd_laser"));
    w.state.pausa = 0;
    s.step();
    EXPECT_FALSE(w.audio.is_paused(track));
    s.step();
    EXPECT_EQ(w.audio.position(track), held + 2 * kSamplesPerFrame);
}

TEST(LevelMusic, TheBandOperationLeavesOtherBandsAndTheMenuTrackAlone) {
    Session s = flight(1);
    World& w = s.world();
    s.step();
    w.audio.play("msc7", 1, true);  // not band 1
    w.state.pausa = 1;
    s.step();
    EXPECT_FALSE(w.audio.is_paused("msc7"));
    EXPECT_FALSE(w.audio.is_playing("msc_menu"));  // the director stops it every frame
}

TEST(LevelMusic, AMutedPlayersLevelTrackStopsAtOnceAfterTheDirectorsReset) {
    Session s = flight(16);
    s.record_trace();
    World& w = s.world();
    s.step();
    ASSERT_EQ(level_tracks_playing(w), 1);
    MusicToggle& toggle = w.spawn<MusicToggle>(0, 0);
    w.state.silencio2 = 1;
    s.step();  // the toggle, newer than the director, steps after it and mutes
    EXPECT_EQ(w.state.silencio, 1);
    s.step();  // and the director's musica stops the track
    EXPECT_EQ(level_tracks_playing(w), 0);

    // A fresh run: the director sets both flags to 0 and starts a track; the toggle, alive
    // across screens, puts its flag back on its next step and the track goes again.
    w.restart_screen();
    s.step();
    EXPECT_EQ(w.state.silencio2, 0);
    s.step();
    EXPECT_EQ(w.state.silencio, 1);
    EXPECT_EQ(level_tracks_playing(w), 0);
    ASSERT_NE(w.first<MusicToggle>(), nullptr);

    // Switched back on: the next run keeps its music.
    toggle.frame_shown = 0;
    w.restart_screen();
    s.run_until(w.frame() + 3);
    EXPECT_EQ(w.state.silencio, 0);
    EXPECT_EQ(level_tracks_playing(w), 1);
}

TEST(LevelMusic, WithEffectsMutedNoEffectPlaysWhileMusicIsUnaffected) {
    Session s = flight(2);
    World& w = s.world();
    s.step();
    w.state.silencio2 = 1;
    play_effect(w, "snd_impacto");
    laser_sound_start(w);
    EXPECT_FALSE(w.audio.is_playing("snd_impacto"));
    EXPECT_FALSE(w.audio.is_playing("snd_laser"));
    EXPECT_EQ(level_tracks_playing(w), 1);
    laser_sound_stop(w);  // harmless with nothing playing
    w.state.silencio2 = 0;
    laser_sound_start(w);
    EXPECT_TRUE(w.audio.is_playing("snd_laser"));
}

TEST(MusicStops, TheFinishStopsTheLevelTrackTheLaserAndTheBoostOnly) {
    Session s = flight(9);
    World& w = s.world();
    s.step();
    w.audio.play("snd_laser", 2, true);
    w.audio.play("snd_boost", 2);
    w.audio.play("snd_win", 2);
    for (int frame = 0; frame < 3; ++frame) finish_stops(w);  // every frame of the touch
    EXPECT_EQ(level_tracks_playing(w), 0);
    EXPECT_FALSE(w.audio.is_playing("snd_laser"));
    EXPECT_FALSE(w.audio.is_playing("snd_boost"));
    EXPECT_TRUE(w.audio.is_playing("snd_win"));
    stop_every_sound(w);
    EXPECT_EQ(w.audio.voice_count(), 0);
}

// The backdrop's menu music on a small map of the menu-type screens.
struct Backdrop : Entity {
    std::string_view kind() const override { return "test_backdrop"; }
    void create(World& w) override { menu_music(w); }
};

ScreenMap menu_screens() {
    ScreenMap m;
    for (const char* name : {"menu", "niveles", "tienda", "opciones"})
        m.screens.push_back(ScreenDef{name, {place<Backdrop>(0, 0)}, {}});
    return m;
}

TEST(MenuMusic, StartsOnMenuAndNivelesOnlyAndNeverTwice) {
    const ScreenMap screens = menu_screens();
    World w(screens, 1);
    w.audio.set_mixing(false);
    w.start("tienda");
    w.run_frame({});
    EXPECT_FALSE(w.audio.is_playing("msc_menu"));  // other screens leave music alone
    w.goto_screen("menu");
    w.run_frame({});
    w.run_frame({});
    EXPECT_TRUE(w.audio.is_playing("msc_menu"));

    // Muted on the options screen: the track pauses, and a paused track still counts as
    // playing, so the level list does not start a second one.
    w.goto_screen("opciones");
    w.run_frame({});
    music_toggle_step(w, 1);
    EXPECT_TRUE(w.audio.is_paused("msc_menu"));
    w.goto_screen("niveles");
    w.run_frame({});
    w.run_frame({});
    EXPECT_EQ(w.audio.voice_count(), 1);
    music_toggle_step(w, 0);
    EXPECT_FALSE(w.audio.is_paused("msc_menu"));
}

TEST(MenuMusic, EnteringNivelesSilencesTheWinAndTheLevelTrackOfAFinishedRun) {
    const ScreenMap screens = menu_screens();
    World w(screens, 1);
    w.audio.set_mixing(false);
    w.start("tienda");
    w.run_frame({});
    w.audio.play("msc11", 1, true);
    w.audio.play("snd_win", 2);
    w.audio.play("snd_laser", 2, true);  // the laser's own end stops this one
    w.goto_screen("niveles");
    w.run_frame({});
    w.run_frame({});
    EXPECT_FALSE(w.audio.is_playing("msc11"));
    EXPECT_FALSE(w.audio.is_playing("snd_win"));
    EXPECT_TRUE(w.audio.is_playing("msc_menu"));
    EXPECT_TRUE(w.audio.is_playing("snd_laser"));
}

}  // namespace
}  // namespace velkoran
