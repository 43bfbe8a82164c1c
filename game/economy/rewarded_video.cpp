#include "game/economy/rewarded_video.h"

namespace velkoran {

std::string rewarded_video_status(World&) {
    return "Not loaded";
}

void show_rewarded_video(World&) {}

}  // namespace velkoran
