#pragma once
// What may take whole frames from the game, and brings it news from outside first thing in
// its input phase: the ads' cover (game/ads/ad_cover) for a full-screen ad and the ad events.

namespace velkoran {

class World;

class FrameCover {
  public:
    virtual ~FrameCover() = default;
    // Asked every frame once its input is read. True: the cover has this frame, the game's
    // phases do not run, and the frame shows what the ad service draws.
    virtual bool takes_frame(World& w) = 0;
    // First in the input phase of every frame the game runs.
    virtual void deliver(World& w) = 0;
};

}  // namespace velkoran
