#include "platform/sdl/window_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage.h"

namespace velkoran {
namespace {

constexpr int kMinSize = 64, kMaxSize = 32768, kMaxCoord = 1 << 20;
constexpr std::size_t kMaxFile = 4096;  // the file is a few lines; anything bigger is not ours

// True when the whole of s is one number that fits an int. from_chars takes no leading space or
// plus sign and stops at the first odd character, so "12px" leaves r.ptr short of the end and is
// refused.
bool whole(std::string_view s, int& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::optional<WindowSettings> parse_window_settings(std::string_view text) {
    if (text.size() > kMaxFile) return std::nullopt;
    WindowSettings s;
    int seen = 0;  // a bit per key
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // For a last line without a newline, end is the text's size, so start passes it and the
        // loop ends.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        int v = 0;
        if (!whole(value, v)) return std::nullopt;
        static constexpr std::string_view kKeys[] = {"x", "y", "w", "h", "fullscreen"};
        int bit = -1;
        for (int i = 0; i < 5; ++i)
            if (key == kKeys[i]) bit = i;
        // A bit already set means a repeated key: a second "w=" finds bit 2 taken.
        if (bit < 0 || (seen & (1 << bit))) return std::nullopt;
        seen |= 1 << bit;
        switch (bit) {
            case 0:
            case 1:
                if (v < -kMaxCoord || v > kMaxCoord) return std::nullopt;
                (bit == 0 ? s.x : s.y) = v;
                break;
            case 2:
            case 3:
                if (v < kMinSize || v > kMaxSize) return std::nullopt;
                (bit == 2 ? s.w : s.h) = v;
                break;
            default:
                if (v != 0 && v != 1) return std::nullopt;
                s.fullscreen = v == 1;
        }
    }
    if (seen != 0b11111) return std::nullopt;
    return s;
}

std::string format_window_settings(const WindowSettings& s) {
    return "# the VELKORAN window, as it was last closed\nx=" + std::to_string(s.x) +
           "\ny=" + std::to_string(s.y) + "\nw=" + std::to_string(s.w) +
           "\nh=" + std::to_string(s.h) + "\nfullscreen=" + (s.fullscreen ? "1" : "0") + "\n";
}

// A window of 480x854 at x = 1900 on a lone 1920x1080 display at 0,0 has 20 pixels of its width
// there, fewer than the 96 needed, so it is centred at 720,113.
WindowSettings place_on_displays(WindowSettings s, const std::vector<ScreenRect>& displays) {
    if (displays.empty()) return s;
    // The title bar: the top 32 pixels of the window, of which a good part must be on a display.
    const auto title_on = [&](const ScreenRect& d) {
        const int left = std::max(s.x, d.x), right = std::min(s.x + s.w, d.x + d.w);
        const bool top_inside = s.y >= d.y && s.y + 32 <= d.y + d.h;
        return top_inside && right - left >= std::min(s.w, 96);
    };
    const ScreenRect* on = nullptr;
    for (const auto& d : displays)
        if (!on && title_on(d)) on = &d;
    const ScreenRect& d = on ? *on : displays.front();
    // std::clamp needs its upper bound no lower than its lower one, hence the max for a tiny
    // display.
    s.w = std::clamp(s.w, kMinSize, std::max(kMinSize, d.w));
    s.h = std::clamp(s.h, kMinSize, std::max(kMinSize, d.h));
    if (!on) {
        s.x = d.x + (d.w - s.w) / 2;
        s.y = d.y + (d.h - s.h) / 2;
    }
    return s;
}

std::string window_settings_path(const std::string& folder) {
    return (std::filesystem::path(folder) / "window.ini").string();
}

std::optional<WindowSettings> load_window_settings(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // One byte more than the limit, so that an oversized file still reads as too big and the
    // parser refuses it.
    std::string text(kMaxFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse_window_settings(text);
}

bool save_window_settings(const std::string& path, const WindowSettings& s) {
    // The save folder's own atomic store, under its lock: a fresh temporary beside it, flushed,
    // renamed over it, and what killed stores left there swept.
    const std::filesystem::path p(path);
    FolderStorage folder(p.has_parent_path() ? p.parent_path().string() : ".");
    return folder.replace(p.filename().string(), format_window_settings(s), nullptr);
}

}  // namespace velkoran
