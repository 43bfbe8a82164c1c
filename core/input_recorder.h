#pragma once
// Writes a session's input as an input script (the format InputScript reads), frame by frame,
// so a replay feeds every frame exactly the events it had. Fingers are renumbered from 0 in
// the order they first touch, and every touch line names its finger.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ad_service.h"
#include "platform/keys.h"

namespace velkoran {

// The start a recording names in its header, "# recorded: --seed 7 --level 4 --screen n1": what
// a replay needs to begin where the recorded session began.
struct RecordingStart {
    std::optional<std::uint64_t> seed;
    std::optional<int> level;  // 1 to 20
    std::string screen;        // empty: not named (a plain name, checked by whoever starts it)
    bool invincible = false;
    bool no_ads = false;
    bool ads_on = false;      // written as --ads: the run was handed ads (a replay without says so)
    std::string save_digest;  // the save file it started from ("none"); empty: not named
};

// The header of a recording, for InputRecorder: `program` ("velkoran 0.1.0") and how to start
// the same session again.
std::string recording_header(std::string_view program, const RecordingStart& start);
// The start that a recording's header names; nothing when the text has no such line among its
// leading comments, or the line holds anything beyond a start (a header never names files).
std::optional<RecordingStart> read_recording_start(std::string_view text);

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
