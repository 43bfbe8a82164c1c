#pragma once
// Touch, mouse and keys from the page (html5.h callbacks), as the game's input events: touches
// and the mouse (a left-button drag counts as a finger) in logical coordinates of the 480-wide
// field (beyond it, at its nearest edge), keys by their physical position (KeyboardEvent.code). The
// page's own gestures (scrolling, zoom, selection, the context menu) are turned off in the page
// and by cancelling the events handled here.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/web/web_canvas.h"

namespace velkoran {

// The game key of a KeyboardEvent.code, or nothing for a key the game does not read.
std::optional<Key> key_from_code(std::string_view code);

class WebInput {
  public:
    // `box` is read at each event, so a resized page maps touches correctly.
    explicit WebInput(const Letterbox& box);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The events since the last call.
    std::vector<InputEvent> take();
    // Lets go of every held key and finger (the page lost focus or was hidden), so nothing
    // stays pressed while the player is away.
    void release_all();

    void key(Key k, bool down, bool repeat);
    void touch(InputEvent::Type type, long finger, double css_x, double css_y);

  private:
    const Letterbox& box_;
    std::vector<InputEvent> events_;
    std::array<bool, kKeyCount> held_{};
    std::vector<long> fingers_;
};

}  // namespace velkoran
