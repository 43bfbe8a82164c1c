/*
 * Passes both rewarded-video calls straight to the world's ad service and keeps no state.
 */
#include "game/economy/rewarded_video.h"

#include "core/world.h"

namespace velkoran {

std::string rewarded_video_status(World& w) {
    return w.ads().rewarded_video_status();
}

void show_rewarded_video(World& w) {
    w.ads().show_rewarded_video();
}

}  // namespace velkoran
