#pragma once
// Writes a session's input as an input script (the format InputScript reads), frame by frame,
// so a replay feeds every frame exactly the events it had. Fingers are renumbered from 0 in
// the order they first touch, and every touch line names its finger.
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "platform/ad_service.h"
#include "platform/keys.h"

namespace velkoran {

class InputRecorder {
  public:
    // `header` lines are written first, each as a comment.
    explicit InputRecorder(std::string_view header);
    // The events that frame f (frame 1 is the first) ran with.
    void frame(std::int64_t f, std::span<const InputEvent> events);
    // An ad event handed to the game before frame f ran.
    void ad_event(std::int64_t f, const AdEvent& event);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::map<std::int64_t, std::int64_t> fingers_;  // the platform's finger -> recorded number
    std::int64_t next_finger_ = 0;
};

}  // namespace velkoran
