// The window's remembered place: files that are damaged or missing, and displays that are gone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/window_settings.h"

namespace velkoran {
namespace {

// Checks that a window's place and size survive a trip through text and through a file, and that
// bad input gives an empty result instead of half-read settings. The first test works on text
// alone, the second on rectangles alone, and the last two on real folders under the temporary
// directory. Each of those two builds its own folder, saves, loads back and removes the folder at
// the end.
TEST(WindowSettings, AFileReadsBackAndDamageMeansNone) {
    const WindowSettings s{-300, 40, 480, 854, true};
    EXPECT_EQ(parse_window_settings(format_window_settings(s)), s);
    EXPECT_EQ(parse_window_settings("x=1\r\ny=2\r\nw=100\r\nh=200\r\nfullscreen=0\r\n"),
              (WindowSettings{1, 2, 100, 200, false}));
    // The entries with keys are variations on the text accepted above, so a refusal comes from the
    // one change: w=100 passes there, w=10 fails here.
    for (const char* bad : {
             "",                                             // empty
             "x=1\ny=2\nw=100\nh=200\n",                     // a key missing
             "x=1\ny=2\nw=100\nh=200\nfullscreen=2\n",       // not a flag
             "x=1\ny=2\nw=10\nh=200\nfullscreen=0\n",        // too small to use
             "x=1\ny=2\nw=100\nh=99999999\nfullscreen=0\n",  // too large
             "x=1\nx=2\ny=2\nw=100\nh=200\nfullscreen=0\n",  // repeated
             "x=1\ny=2\nw=100\nh=200\nfullscreen=0\nz=3\n",  // unknown
             "x=one\ny=2\nw=100\nh=200\nfullscreen=0\n",     // not a number
             "x=1\ny=2\nw=100\nh=200\nfullscreen=0\ngarbage\n",
             "\x00\x01\x02",
         })
        EXPECT_FALSE(parse_window_settings(bad)) << bad;
    EXPECT_FALSE(parse_window_settings(std::string(5000, 'x')));
}

TEST(WindowSettings, TheWindowOpensOnADisplayThatIsThere) {
    // Position, then size: the second display begins at x = 1920, where the first ends.
    const std::vector<ScreenRect> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    const std::vector<ScreenRect> one = {{0, 0, 1920, 1050}};
    struct Case {
        const char* what;
        WindowSettings remembered;
        std::vector<ScreenRect> displays;
        WindowSettings opens;
    };
    // A place that cannot be kept is centred, on both axes even if only one is off: (1920 - 480) /
    // 2 = 720 and (1050 - 854) / 2 = 98. A height of 2000 is cut to the display's 1050.
    const Case cases[] = {
        {"where it was", {100, 80, 480, 854, false}, two, {100, 80, 480, 854, false}},
        {"on the second display", {2000, 50, 480, 854, true}, two, {2000, 50, 480, 854, true}},
        {"second display gone", {2000, 50, 480, 854, false}, one, {720, 98, 480, 854, false}},
        {"title bar above the top", {100, -200, 480, 854, false}, one, {720, 98, 480, 854, false}},
        {"too tall for the display", {0, 0, 600, 2000, false}, one, {0, 0, 600, 1050, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(place_on_displays(c.remembered, c.displays), c.opens) << c.what;
}

TEST(WindowSettings, MissingFileAndAFolderForAFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velkoran_ws_" + std::to_string(::getpid()));
    // A failed ASSERT returns before the clean-up at the end, and a later process can get the same
    // pid, so leftovers go first.
    fs::remove_all(dir);
    // "new" does not exist yet, so the first load meets a missing folder as well as a missing
    // file.
    const std::string path = window_settings_path((dir / "new").string());
    EXPECT_FALSE(load_window_settings(path));
    const WindowSettings s{5, 6, 300, 500, false};
    ASSERT_TRUE(save_window_settings(path, s));  // makes the folder
    EXPECT_EQ(load_window_settings(path), s);
    fs::remove(path);
    fs::create_directories(path);  // something in the way that is no file
    // A plain remove can delete an empty folder; with a file inside, it cannot clear the way for
    // the save.
    std::ofstream(path + "/keep") << "x";
    EXPECT_FALSE(load_window_settings(path));
    EXPECT_FALSE(save_window_settings(path, s));
    fs::remove_all(dir);
}

// Links planted where the file and its old temporary name go: the store writes neither target
// (both lie outside the folder), replaces the link itself, and leaves nothing beside the file.
TEST(WindowSettings, APlantedLinkIsNeverFollowed) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velkoran_wl_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    std::ofstream(dir / "victim1") << "keep me";
    std::ofstream(dir / "victim2") << "keep me too";
    const std::string path = window_settings_path((dir / "save").string());
    fs::create_symlink(dir / "victim1", path + ".tmp");
    fs::create_symlink(dir / "victim2", path);
    const WindowSettings s{5, 6, 300, 500, true};
    ASSERT_TRUE(save_window_settings(path, s));
    EXPECT_EQ(load_window_settings(path), s);
    EXPECT_FALSE(fs::is_symlink(path));
    auto text = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(dir / "victim1"), "keep me");
    EXPECT_EQ(text(dir / "victim2"), "keep me too");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "save"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The folder's lock stays, as the save's does.
    EXPECT_EQ(names, (std::vector<std::string>{"Memoria.lock", "window.ini", "window.ini.tmp"}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velkoran
