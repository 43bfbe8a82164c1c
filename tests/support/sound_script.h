#pragma once
// One frame of a busy stretch of sound: tracks and effects, looped and not, more voices than
// there are (steals), a pause and its resume, a stop and a stop of everything.
#include "assets/sound/mixer.h"

namespace velkoran::testing {

inline void sound_script_frame(Audio& a, int f) {
    static const char* const names[] = {"snd_impacto", "msc_nv3", "snd_laser", "snd_win",
                                        "msc_menu"};
    if (f % 29 == 0) a.play(names[f / 29 % 5], 1 + f % 2, f % 3 == 0);
    if (f == 100)  // more than there are voices: steals
        for (int i = 0; i < kMaxVoices + 3; ++i) a.play("snd_boost", i % 3);
    if (f == 120) a.pause("msc_nv3");
    if (f == 200) a.resume("msc_nv3");
    if (f == 250) a.stop("snd_laser");
    if (f == 300) a.stop_all();
    a.advance_frame();
}

}  // namespace velkoran::testing
