#pragma once
// The window's size, place and fullscreen state, remembered between runs in a small file of
// its own beside the save file (never in the save file itself). A damaged or missing file only
// means the window opens as on the first run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

struct WindowSettings {
    int x = 0, y = 0;  // the window's top left on the desktop
    int w = 0, h = 0;  // its size when not fullscreen
    bool fullscreen = false;
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// "x=..", "y=..", "w=..", "h=..", "fullscreen=0|1", one a line; nothing when any is missing,
// repeated, unknown or out of range.
std::optional<WindowSettings> parse_window_settings(std::string_view text);
std::string format_window_settings(const WindowSettings& s);

// Where the remembered window goes among the displays there are now (their usable areas):
// where it was when enough of its top (where the title bar is) lies on one of them, else
// centred on the first; never larger than the display it lands on.
WindowSettings place_on_displays(WindowSettings s, const std::vector<ScreenRect>& displays);

// The file's path in a folder, and reading and writing it (a write replaces the file whole).
std::string window_settings_path(const std::string& folder);
std::optional<WindowSettings> load_window_settings(const std::string& path);
bool save_window_settings(const std::string& path, const WindowSettings& s);

}  // namespace velkoran
