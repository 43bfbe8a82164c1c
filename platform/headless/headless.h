#pragma once
// The headless backend: no window and no audio device. Frames run as fast as the machine
// allows; on request the last frame is drawn with SDL's software renderer, exactly as the
// window would show it, and saved as a PNG.
#include <string>
#include <vector>

#include "assets/fonts/font_set.h"
#include "platform/draw_list.h"

namespace velkoran {

// Draws `list` at the logical size (480x854) as the bytes of a PNG file.
bool screenshot_png(const DrawList& list, std::vector<char>& png, std::string* error);
// Draws `list` at the logical size (480x854) and writes it to `path` as a PNG.
bool save_screenshot(const DrawList& list, const std::string& path, std::string* error);

}  // namespace velkoran
