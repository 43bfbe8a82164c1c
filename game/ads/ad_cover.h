#pragma once
// The ads' hold on the frame loop. While a full-screen ad (a rewarded video) is up the game
// stands still: every sound that was playing is paused until the ad is gone, and the ad has
// the screen. Ad events wait in line and are handed to the game first thing in the input phase
// of a frame it runs, one after another, each to its end before the next begins; what cannot
// wait for that (a reward, which must be stored even if the player quits before closing the
// ad) sees each event that arrives on a covered frame the moment it arrives.
#include <deque>
#include <string>
#include <vector>

#include "core/frame_cover.h"
#include "platform/ad_service.h"

namespace velkoran {

class AdCover final : public FrameCover {
  public:
    bool takes_frame(World& w) override;
    void deliver(World& w) override;
    // An event from outside the service (a script, a test), queued behind those before it.
    void push(AdEvent e) { queue_.push_back(Queued{std::move(e), false}); }

  private:
    struct Queued {
        AdEvent event;
        bool early = false;  // already seen on its arrival
    };
    void take_events(World& w);

    std::deque<Queued> queue_;
    bool covered_ = false;
    std::vector<std::string> paused_;  // the sounds the full-screen ad paused
};

}  // namespace velkoran
