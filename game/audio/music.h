#pragma once
// Which track plays when. The menu track `msc_menu` on the menu-type screens; during a run one
// of the three tracks of the level's band, paused and resumed with the run; and every stop.
// Music follows the mute flag `silencio`; effects follow `silencio2` (effects.h).
//
// The level director calls start_level_music at its creation and, every frame on the flight
// screen, stops msc_menu, calls musica and then the level's band operation. The other calls
// belong to the entity named beside each one.
#include <array>
#include <string_view>

namespace velkoran {

class World;

inline constexpr std::string_view kMenuTrack = "msc_menu";
// The three tracks of band 1 .. 4 (levels 1-5, 6-10, 11-15, 16-20).
const std::array<std::string_view, 3>& band_tracks(int band);
// All twelve level tracks, band 1 first.
const std::array<std::string_view, 12>& level_tracks();

// Level director, at its creation (after it has set both mute flags to 0): one of the band's
// three tracks, chosen uniformly, looped at priority 1, whatever the mute flags say.
void start_level_music(World& w, int band);
// Level director, every frame: the music mute rule; with silencio 1 every level track stops.
void musica(World& w);
// The band operations prop1 ... prop4: with pausa 1 the band's playing tracks pause, with
// pausa 0 its paused tracks resume. Only the band's own tracks are touched, never an effect.
void band_operation(World& w, int band);
inline void prop1(World& w) {
    band_operation(w, 1);
}
inline void prop4(World& w) {
    band_operation(w, 4);
}

// The menu backdrop, at its creation: on `menu` and `niveles` msc_menu starts looped at
// priority 2 unless it is already playing (paused counts); on `niveles` snd_win and every level
// track stop as well. Other screens neither start nor stop music.
void menu_music(World& w);
// Every frame in which the ship touches the finish line: every level track, snd_laser and
// snd_boost stop.
void finish_stops(World& w);
// The end panel's restart and next-level buttons: every sound stops.
void stop_every_sound(World& w);
// The options screen's toggles, every frame from their own frame (0 on, 1 muted). The music
// toggle also pauses msc_menu while muted and resumes it when switched back on.
void music_toggle_step(World& w, int frame);
void sound_toggle_step(World& w, int frame);
// The laser power-up: its loop starts (under the effect rule) and stops, the stop whenever the
// laser ends: its time runs out, the ship is lost, or the flight screen is left.
void laser_sound_start(World& w);
void laser_sound_stop(World& w);

}  // namespace velkoran
