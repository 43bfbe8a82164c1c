#pragma once
// What the shop's free box asks of the ad service.
#include <string>

namespace velkoran {

class World;

// The rewarded video's status as the ad service words it: "Ready" when one can be shown now.
std::string rewarded_video_status(World& w);
void show_rewarded_video(World& w);

}  // namespace velkoran
