#pragma once
// Scripted input for replays and tests, one event a line: `<frame> <verb> [args]`.
//   press KEY / release KEY   a key held from its press frame through the frame before release
//   tap X Y                   a touch on frame F at logical coordinates, released on F+1
//   touch-down X Y / touch-up X Y
// Lines starting with # (and blank lines) are ignored.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace velkoran {

class InputScript {
  public:
    // Parses the whole text; on the first bad line returns nothing and sets *error to a message
    // naming the line.
    static std::optional<InputScript> parse(std::string_view text, std::string* error);

    // The events of frame f (frame 1 is the first).
    const std::vector<InputEvent>& events(std::int64_t f) const;

  private:
    std::map<std::int64_t, std::vector<InputEvent>> by_frame_;
};

}  // namespace velkoran
