#include "game/audio/music.h"

#include "core/world.h"

namespace velkoran {

void musica(World&) {}
void start_level_music(World&, int) {}
void band_operation(World&, int) {}

void menu_music(World& w) {
    static constexpr const char* kLevelTracks[] = {"msc_nv1", "msc_nv2", "msc_nv3", "msc4",
                                                   "msc5",    "msc6",    "msc7",    "msc8",
                                                   "msc9",    "msc10",   "msc11",   "msc12"};
    const std::string& screen = w.screen();
    if ((screen == "menu" || screen == "niveles") && !w.audio.is_playing("msc_menu"))
        w.audio.play("msc_menu", 2, true);
    if (screen == "niveles") {
        w.audio.stop("snd_win");
        for (const char* track : kLevelTracks) w.audio.stop(track);
    }
}

void music_toggle_step(World& w, int frame) {
    if (frame == 0) {
        w.state.silencio = 0;
        if (w.audio.is_paused("msc_menu")) w.audio.resume("msc_menu");
    } else if (frame == 1) {
        w.state.silencio = 1;
        w.audio.pause("msc_menu");
    }
}

void sound_toggle_step(World& w, int frame) {
    if (frame == 0)
        w.state.silencio2 = 0;
    else if (frame == 1)
        w.state.silencio2 = 1;
}

}  // namespace velkoran
