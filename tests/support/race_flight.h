#pragma once
// Flights with the race on, as the race tests and benchmarks fly them: the weave pilot, a
// session started as a flight of one level, and the flight to its finish and a second past it.
#include <cstdint>
#include <functional>
#include <string>

#include "app/session.h"
#include "core/input_script.h"
#include "core/world.h"
#include "platform/storage.h"

namespace velkoran {

// A weave between the lanes (a change every 40 frames from frame 20) with a burst of speed
// every 280 frames, up to frame `until`.
inline std::string weave_pilot(int until) {
    std::string s;
    for (int f = 20; f < until; f += 40) {
        const char* key = (f / 40) % 2 ? "left" : "right";
        s += std::to_string(f) + " press " + key + "\n" + std::to_string(f + 3) + " release " +
             key + "\n";
        if (f % 280 == 20)
            s += std::to_string(f + 10) + " press up\n" + std::to_string(f + 12) + " release up\n";
    }
    return s;
}

// A session that flies `level` (invincible unless told), its sound's books kept but no
// samples made.
inline SessionOptions flight_options(int level, bool invincible = true) {
    SessionOptions so;
    so.level = level;
    so.mixing = false;
    so.invincible = invincible;
    return so;
}

inline AdSettings no_ads() {
    AdSettings a;
    a.enabled = false;
    return a;
}

// The race on in `s`: the save, the records, the player's files and the kept runs in `storage`.
inline void race_on(Session& s, Storage& storage) {
    s.world().save.use(&storage);
    s.world().records.use(&storage);
    s.world().player_files.use(&storage);
    s.enable_race(&storage, true);
}

// Flies `s` with `pilot` to the finish and a second past it (20,000 frames at the most),
// calling `after_frame` after each frame; the frame of the finish, 0 if it never came.
inline std::int64_t fly_past_finish(Session& s, const InputScript& pilot,
                                    const std::function<void(World&)>& after_frame = {}) {
    World& w = s.world();
    std::int64_t finished_at = 0;
    while (w.frame() < 20000 && (finished_at == 0 || w.frame() < finished_at + 60)) {
        s.step_script(&pilot);
        if (after_frame) after_frame(w);
        if (finished_at == 0 && w.state.ganador == 1) finished_at = w.frame();
    }
    return finished_at;
}

}  // namespace velkoran
