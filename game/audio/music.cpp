#include "game/audio/music.h"

#include <algorithm>

#include "core/world.h"
#include "game/screen_names.h"

namespace velkoran {
namespace {

// Order matters: kBands cuts this list into threes by index, so band 2 is entries 3 to 5.
constexpr std::array<std::string_view, 12> kLevelTracks = {
    "msc_nv1", "msc_nv2", "msc_nv3",  // band 1
    "msc4",    "msc5",    "msc6",     // band 2
    "msc7",    "msc8",    "msc9",     // band 3
    "msc10",   "msc11",   "msc12",    // band 4
};

constexpr std::array<std::array<std::string_view, 3>, 4> kBands = {{
    {kLevelTracks[0], kLevelTracks[1], kLevelTracks[2]},
    {kLevelTracks[3], kLevelTracks[4], kLevelTracks[5]},
    {kLevelTracks[6], kLevelTracks[7], kLevelTracks[8]},
    {kLevelTracks[9], kLevelTracks[10], kLevelTracks[11]},
}};

void stop_level_tracks(World& w) {
    for (std::string_view t : kLevelTracks) w.audio.stop(t);
}

}  // namespace

const std::array<std::string_view, 3>& band_tracks(int band) {
    // A band outside 1 to 4 gets the nearest one: 0 gives band 1, 9 gives band 4.
    return kBands[static_cast<std::size_t>(std::clamp(band, 1, 4) - 1)];
}

const std::array<std::string_view, 12>& level_tracks() {
    return kLevelTracks;
}

void start_level_music(World& w, int band) {
    // Leaves before the draw, so a band out of range uses up no random number.
    if (band < 1 || band > 4) return;
    const int pick = w.random.whole(0, 2);
    w.audio.play(band_tracks(band)[static_cast<std::size_t>(pick)], 1, true);
}

void musica(World& w) {
    // Only stops: setting silencio back to 0 does not bring a level track back here.
    if (w.state.silencio == 1) stop_level_tracks(w);
}

void band_operation(World& w, int band) {
    if (band < 1 || band > 4) return;
    for (std::string_view t : band_tracks(band)) {
        if (w.state.pausa == 0) {
            if (w.audio.is_paused(t)) w.audio.resume(t);
        } else if (w.state.pausa == 1) {
            // A paused track still counts as playing, hence the second test.
            if (w.audio.is_playing(t) && !w.audio.is_paused(t)) w.audio.pause(t);
        }
    }
}

void menu_music(World& w) {
    const std::string_view screen = w.screen();
    if (screen != kMenuScreen && screen != kLevelsScreen) return;
    if (!w.audio.is_playing(kMenuTrack)) w.audio.play(kMenuTrack, 2, true);
    if (screen == kLevelsScreen) {
        w.audio.stop("snd_win");
        stop_level_tracks(w);
    }
}

void finish_stops(World& w) {
    stop_level_tracks(w);
    w.audio.stop("snd_laser");
    w.audio.stop("snd_boost");
}

void stop_every_sound(World& w) {
    w.audio.stop_all();
}

void music_toggle_step(World& w, int frame) {
    if (frame == 0) {
        w.state.silencio = 0;
        if (w.audio.is_paused(kMenuTrack)) w.audio.resume(kMenuTrack);
    } else if (frame == 1) {
        w.state.silencio = 1;
        w.audio.pause(kMenuTrack);
    }
}

void sound_toggle_step(World& w, int frame) {
    // Sets the flag only; a laser loop already sounding goes on until its own stop.
    if (frame == 0)
        w.state.silencio2 = 0;
    else if (frame == 1)
        w.state.silencio2 = 1;
}

void laser_sound_start(World& w) {
    if (w.state.silencio2 == 0) w.audio.play("snd_laser", 2, true);
}

void laser_sound_stop(World& w) {
    w.audio.stop("snd_laser");
}

}  // namespace velkoran
