// The desktop without a working sound device: the game runs silent and says so once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DesktopAudio, NoDeviceMeansSilenceAndOneLineOnStandardError) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path dir =
        fs::temp_directory_path() / ("velkoran_noaudio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string err = (dir / "stderr.txt").string();
    const std::string shot = (dir / "w.png").string();
    // A driver that does not exist stands for a machine without sound.
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=no_such_driver "
        "xvfb-run -a -s '-screen 0 800x1000x24' " +
        std::string(VELKORAN_BINARY) + " --frames 60 --level 5 --screenshot " + shot +
        " --save-dir " + dir.string() + " >/dev/null 2>" + err;
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_TRUE(fs::exists(shot));
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    const std::string said = text.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("without sound"), std::string::npos) << said;
    fs::remove_all(dir);
}

}  // namespace
