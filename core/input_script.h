#pragma once
// Scripted input for replays and tests, one event a line: `<frame> <verb> [args]`.
//   press KEY / release KEY   a key held from its press frame through the frame before release
//   tap X Y                   a touch on frame F at logical coordinates, released on F+1
//   touch-down X Y / touch-up X Y
//   touch-down X Y FINGER / touch-move X Y FINGER / touch-up X Y FINGER   (as recordings write)
//   pad-press BUTTON / pad-release BUTTON / pad-axis AXIS VALUE (-1 to 1)
//   pad-unplug                the pad was unplugged
//   focus-lost                the window lost focus (a run under way pauses)
//   ad-event JSON             an ad service event, one JSON object of numbers and texts, e.g.
//                             {"type":"rewardedvideo_watched","amount":1}
// Lines starting with # (and blank lines) are ignored; a UTF-8 byte-order mark at the start is
// skipped.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_service.h"
#include "platform/keys.h"

namespace velkoran {

class InputScript {
  public:
    // Beyond any run's length (about 528 years at 60 frames a second); keeps f + 1 in range.
    static constexpr std::int64_t kMaxFrame = 1'000'000'000'000;
    // The largest script read: far more than any replay, far less than memory.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // Parses the whole text; on the first bad line (or a text over kMaxBytes) returns nothing
    // and sets *error to a one-line message naming the line.
    static std::optional<InputScript> parse(std::string_view text, std::string* error);

    // The events of frame f (frame 1 is the first), in the order of their lines.
    std::span<const InputEvent> events(std::int64_t f) const;
    // The ad events of frame f, in the order of their lines.
    std::span<const AdEvent> ad_events(std::int64_t f) const;

  private:
    // By frame, each frame's events in the order of their lines.
    void sort_by_frame();

    // Flat and sorted by frame: a long script costs a few bytes per event, not a node each.
    std::vector<std::int64_t> frames_;
    std::vector<InputEvent> events_;
    // Ad events, few and kept apart from the rest, likewise by frame.
    std::vector<std::int64_t> ad_frames_;
    std::vector<AdEvent> ad_events_;
};

}  // namespace velkoran
