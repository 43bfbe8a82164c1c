#include "platform/headless/headless.h"

#include "platform/field.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_draw.h"

namespace velkoran {

bool screenshot_png(const DrawList& list, std::vector<char>& png, std::string* error) {
    auto font_set = FontSet::load(1, error);
    if (!font_set) return false;
    const Image img = render_offscreen(list, *font_set, kFieldWidth, kFieldHeight, error);
    return img.w > 0 && encode_png(img, png, error);
}

bool save_screenshot(const DrawList& list, const std::string& path, std::string* error) {
    auto font_set = FontSet::load(1, error);
    if (!font_set) return false;
    const Image img = render_offscreen(list, *font_set, kFieldWidth, kFieldHeight);
    return write_png(path, img, error);
}

}  // namespace velkoran
