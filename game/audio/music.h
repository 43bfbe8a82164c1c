#pragma once
// Music control called by the level director every frame. The level tracks, the mute rule and
// the band operations that pause and resume the band's tracks arrive with the music; until then
// these keep their place in the frame and do nothing.

namespace velkoran {

class World;

// The music mute rule.
void musica(World& w);
// Starts one looped track of the level's band (band 1 to 4), chosen at random.
void start_level_music(World& w, int band);
// The band operations prop1 ... prop4: pause and resume the band's tracks with the game.
void band_operation(World& w, int band);

// The backdrop of the menu-type screens, at its creation: on `menu` and `niveles` the menu track
// starts unless it is already playing (a paused track counts as playing); on `niveles` the
// finish jingle and every level track stop.
void menu_music(World& w);
// The options screen's toggles, every frame from their own frame (0 on, 1 muted). The music
// toggle also pauses msc_menu while muted and resumes it when switched back on.
void music_toggle_step(World& w, int frame);
void sound_toggle_step(World& w, int frame);

}  // namespace velkoran
