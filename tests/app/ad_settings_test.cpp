// The ad settings: the settings file beside the save file, the environment over it, the
// defaults naming the house ads, and the ways to turn ads off, down to the program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/ad_settings.h"

namespace velkoran {
namespace {

namespace fs = std::filesystem;

AdSettings read(const std::optional<std::string>& file,
                const std::map<std::string, std::string>& env = {}) {
    return read_ad_settings(file, [&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(AdSettings, DefaultsNameTheHouseAdsAndTheEnvironmentWinsOverTheFile) {
    const AdSettings d = read(std::nullopt);
    EXPECT_TRUE(d.enabled);
    EXPECT_EQ(d.app_id, "velkoran-house");
    EXPECT_EQ(d.banner_unit, "house-banner");
    EXPECT_EQ(d.rewarded_video_unit, "house-rewarded-video");

    const std::string file =
        "[ads]\napp_id = ca-app-pub-1:2\nbanner_unit = file-banner\n"
        "rewarded_video_unit = file-video\n[other]\nbanner_unit = not-this\n";
    const AdSettings f = read(file, {{"VELKORAN_AD_BANNER_UNIT", "env-banner"}});
    EXPECT_EQ(f.app_id, "ca-app-pub-1:2");
    EXPECT_EQ(f.banner_unit, "env-banner");
    EXPECT_EQ(f.rewarded_video_unit, "file-video");
}

TEST(AdSettings, OffByFileOrEnvironmentAndBadValuesKeepTheirDefaults) {
    EXPECT_FALSE(read("[ads]\nenabled = 0\n").enabled);
    EXPECT_FALSE(read(std::nullopt, {{"VELKORAN_ADS", "off"}}).enabled);
    EXPECT_TRUE(read("[ads]\nenabled = 0\n", {{"VELKORAN_ADS", "1"}}).enabled);
    EXPECT_TRUE(read("[ads]\nenabled = maybe\n").enabled);
    const AdSettings bad = read("[ads]\nbanner_unit = unit;rm\nrewarded_video_unit = a b\n",
                                {{"VELKORAN_AD_APP_ID", std::string(200, 'x')}});
    EXPECT_EQ(bad.banner_unit, "house-banner");
    EXPECT_EQ(bad.rewarded_video_unit, "house-rewarded-video");
    EXPECT_EQ(bad.app_id, "velkoran-house");
}

// The program itself: the house ads answer in the trace unless ads are off, by flag, file or
// environment.
TEST(AdSettings, TheProgramRunsWithoutAdsWhenTurnedOff) {
    const fs::path dir = fs::temp_directory_path() / ("velkoran_ads_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto ad_events = [&](const std::string& env, const std::string& args) {
        const std::string trace = (dir / "trace.jsonl").string();
        const std::string cmd = env + " " + VELKORAN_BINARY +
                                " --headless --screen tienda --seed 3 --frames 400 --save-dir " +
                                dir.string() + " --trace " + trace + " " + args + " 2>/dev/null";
        EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << cmd;
        std::ifstream in(trace);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"ev\":\"ad_event\"") != std::string::npos) ++n;
        return n;
    };
    EXPECT_GT(ad_events("", ""), 0);
    EXPECT_EQ(ad_events("", "--no-ads"), 0);
    EXPECT_EQ(ad_events("VELKORAN_ADS=0", ""), 0);
    std::ofstream(dir / "ads.ini") << "[ads]\nenabled = 0\n";
    EXPECT_EQ(ad_events("", ""), 0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velkoran
