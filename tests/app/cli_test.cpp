// The program's command line, run as a player or a test script would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string err;
};

class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velkoran_cli_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    Result run(const std::string& args, const std::string& env = "") const {
        const std::string err_file = path("stderr.txt");
        const std::string cmd =
            env + " " + VELKORAN_BINARY + " " + args + " >/dev/null 2>" + err_file;
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err_file)};
    }

    static std::string slurp(const std::string& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir_;
};

TEST_F(Cli, HeadlessRunWritesTraceDumpAndScreenshot) {
    const auto r =
        run("--headless --frames 120 --level 1 --seed 3 --trace " + path("t.jsonl") + " --dump " +
            path("d.json") + " --screenshot " + path("s.png") + " --save-dir " + path("save"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string trace = slurp(path("t.jsonl"));
    EXPECT_EQ(trace.rfind(R"({"f":1,"ev":"screen","name":"n1"})", 0), 0u);
    EXPECT_NE(trace.find(R"({"f":67,"ev":"tick","t":1})"), std::string::npos);
    const std::string dump = slurp(path("d.json"));
    EXPECT_EQ(dump.rfind(R"({"frame":120,"screen":"n1","state":{"vidas":3,)", 0), 0u)
        << dump.substr(0, 80);
    EXPECT_NE(dump.find(R"("kind":"dep")"), std::string::npos);
    EXPECT_NE(dump.find(R"("kind":"ship_1")"), std::string::npos);
    EXPECT_NE(dump.find(R"("bbox":[)"), std::string::npos);
    const std::string png = slurp(path("s.png"));
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(Cli, SameSeedAndInputGiveTheSameRun) {
    std::ofstream(path("in.txt")) << "# dodge\n10 press right\n11 release right\n40 tap 100 500\n";
    for (const char* name : {"a.json", "b.json"}) {
        const auto r = run("--headless --frames 900 --level 4 --seed 9 --input " + path("in.txt") +
                           " --dump " + path(name));
        ASSERT_EQ(r.status, 0) << r.err;
    }
    EXPECT_EQ(slurp(path("a.json")), slurp(path("b.json")));
}

TEST_F(Cli, BadArgumentsAndBadInputAreOneLineErrorsWithStatusTwo) {
    std::ofstream(path("bad.txt")) << "1 press left\n2 jump\n";
    const struct {
        std::string args, message;
    } cases[] = {
        {"--frames zero", "--frames"},
        {"--level 21", "--level"},
        {"--screen nowhere", "no screen named 'nowhere'"},
        {"--bogus", "unknown argument '--bogus'"},
        {"--trace", "--trace needs a path"},
        {"--headless --input " + path("bad.txt"), "input line 2"},
        {"--headless --input " + path("missing.txt"), "cannot read input file"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Cli, HelpListsTheWholeCommandLine) {
    const std::string out = path("help.txt");
    const int raw = std::system((std::string(VELKORAN_BINARY) + " --help >" + out).c_str());
    ASSERT_EQ(WEXITSTATUS(raw), 0);
    const std::string help = slurp(out);
    for (const char* opt : {"--headless", "--frames", "--level", "--screen", "--seed", "--input",
                            "--trace", "--dump", "--screenshot", "--save-dir", "--invincible"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

// The real window, under a virtual display when one can be had.
TEST_F(Cli, TheDesktopWindowRunsFramesAndQuitsCleanly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const auto r = run("--frames 90 --level 2 --screenshot " + path("w.png"),
                       // The display stack (X11, D-Bus, GL drivers) keeps allocations to the
                       // end; leak checks of our own code are the headless runs' job.
                       "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "
                       "xvfb-run -a -s '-screen 0 800x1000x24'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(path("w.png")));
}

}  // namespace
