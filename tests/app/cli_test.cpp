// The program's command line, run as a player or a test script would run it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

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
    // The seed in use comes first, then the first frame.
    EXPECT_EQ(trace.rfind("{\"f\":0,\"ev\":\"seed\",\"seed\":3}\n"
                          "{\"f\":1,\"ev\":\"screen\",\"name\":\"n1\"}\n",
                          0),
              0u)
        << trace.substr(0, 80);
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

// Bad arguments, bad inputs and outputs that cannot be written: each is one line naming the
// reason, with its status. Status 2 comes before the first frame: the runs asked for here
// would take minutes if any of them started.
TEST_F(Cli, BadArgumentsInputsAndOutputsAreOneLineErrors) {
    const std::string run_long = "--headless --frames 100000000 ";
    std::ofstream(path("bad.txt")) << "1 press left\n2 jump\n";
    std::ofstream(path("overflow.txt")) << "9223372036854775807 tap 1 1\n";
    std::ofstream(path("nul.txt")) << std::string("1 press\0left\n", 13);
    std::ofstream(path("escape.txt")) << "1 press \x1b[31mleft\n";
    std::ofstream(path("long.txt")) << "1 " << std::string(500, 'x') << "\n";
    std::ofstream(path("existing.json")) << "kept";
    fs::create_directories(path("folder"));
    const struct {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"--frames zero", 2, "--frames"},
        {"--level 21", 2, "--level"},
        {"--screen nowhere", 2, "no screen named 'nowhere' (screens: menu "},
        {"--bogus", 2, "unknown argument '--bogus'"},
        {"--trace", 2, "--trace needs a path"},
        {"--renderer vulkan", 2, "--renderer needs auto, gpu or software"},
        {run_long + "--input " + path("bad.txt"), 2, "input line 2"},
        {run_long + "--input " + path("missing.txt"), 2,
         "cannot read input file " + path("missing.txt") + ": No such file"},
        {run_long + "--input " + path("folder"), 2,
         "cannot read input file " + path("folder") + ": Is a directory"},
        {run_long + "--input /proc/self/mem", 2, "cannot read input file /proc/self/mem: "},
        {run_long + "--input /dev/zero", 2, "larger than 64 MiB"},
        {run_long + "--input " + path("overflow.txt"), 2, "frame must be a whole number from 1 to"},
        {run_long + "--input " + path("nul.txt"), 2, "input line 1: NUL byte at column 8"},
        {run_long + "--input " + path("escape.txt"), 2, "control character \\x1b at column 9"},
        {run_long + "--input " + path("long.txt"), 2,
         "unknown verb '" + std::string(80, 'x') + "...'"},
        {run_long + "--trace " + path("no/such/t.jsonl"), 2,
         "cannot write trace file " + path("no/such/t.jsonl") + ": No such file or directory"},
        {run_long + "--dump " + path("folder"), 2,
         "cannot write dump file " + path("folder") + ": Is a directory"},
        {run_long + "--screenshot " + path("no/such/s.png"), 2,
         "cannot write screenshot " + path("no/such/s.png") + ": No such file"},
        {run_long + "--dump " + path("folder") + "/../existing.json --trace " +
             path("existing.json"),
         2, "--trace and --dump name the same file"},
        {run_long + "--input " + path("bad.txt") + " --trace " + path("bad.txt"), 2,
         "--input and --trace name the same file"},
        // The device takes the opening but no write: found at the first flush or the close.
        {"--headless --frames 5 --trace /dev/full", 1,
         "cannot write trace file /dev/full: No space left on device"},
        {"--headless --frames 5 --dump /dev/full", 1,
         "cannot write dump file /dev/full: No space left on device"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_LT(r.err.size(), 300u) << r.err;
    }
    // A refused run leaves what was there, and makes nothing new.
    EXPECT_EQ(slurp(path("existing.json")), "kept");
    EXPECT_FALSE(fs::exists(path("no")));
    EXPECT_EQ(slurp(path("bad.txt")), "1 press left\n2 jump\n");
}

TEST_F(Cli, AByteOrderMarkIsSkipped) {
    std::ofstream(path("bom.txt")) << "\xEF\xBB\xBF"
                                   << "1 press right\n";
    const auto r = run("--headless --frames 3 --input " + path("bom.txt"));
    EXPECT_EQ(r.status, 0) << r.err;
}

// A run ended by a signal finishes its frame: the trace is whole, the dump is written, and the
// status is 128 + the signal.
TEST_F(Cli, SignalsEndTheRunCleanlyAtTheEndOfAFrame) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string trace = path("t.jsonl"), dump = path("d.json");
        fs::remove(trace);
        const std::string frames = "100000000";
        const char* argv[] = {VELKORAN_BINARY, "--headless", "--frames", frames.c_str(),
                              "--level",       "3",          "--trace",  trace.c_str(),
                              "--dump",        dump.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(
            posix_spawn(&pid, VELKORAN_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ),
            0);
        // Wait until the run is well under way (frame lines are being flushed).
        for (int i = 0; i < 500 && (!fs::exists(trace) || fs::file_size(trace) < 100000); ++i)
            ::usleep(10000);
        ::kill(pid, sig);
        int raw = 0;
        ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
        ASSERT_TRUE(WIFEXITED(raw)) << sig;
        EXPECT_EQ(WEXITSTATUS(raw), 128 + sig);

        const std::string t = slurp(trace);
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back(), '\n');
        const std::string last = t.substr(t.rfind('\n', t.size() - 2) + 1);
        EXPECT_EQ(last.rfind("{\"f\":", 0), 0u) << last;
        EXPECT_EQ(last.substr(last.size() - 2), "}\n") << last;
        const long last_frame = std::stol(last.substr(5));
        const std::string d = slurp(dump);
        ASSERT_EQ(d.rfind("{\"frame\":", 0), 0u);
        EXPECT_GE(std::stol(d.substr(9)), last_frame);
        EXPECT_EQ(d.substr(d.size() - 2), "}\n");
    }
}

// The fonts are compiled in: a run that draws text opens no font file.
TEST_F(Cli, NoFontFileIsOpenedAtRunTime) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
    // LeakSanitizer cannot work under ptrace; the other runs check for leaks.
    const std::string strace = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o " + path("calls.txt") +
                               " -e trace=open,openat,stat,newfstatat,access";
    const auto r = run("--headless --frames 30 --screenshot " + path("s.png"), strace);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string calls = slurp(path("calls.txt"));
    ASSERT_NE(calls.find("s.png"), std::string::npos);  // strace saw the run's own files
    for (const char* font : {".ttf", ".otf", "/fonts/"})
        EXPECT_EQ(calls.find(font), std::string::npos) << font;
}

TEST_F(Cli, HelpListsTheWholeCommandLine) {
    const std::string out = path("help.txt");
    const int raw = std::system((std::string(VELKORAN_BINARY) + " --help >" + out).c_str());
    ASSERT_EQ(WEXITSTATUS(raw), 0);
    const std::string help = slurp(out);
    for (const char* opt : {"--headless", "--frames", "--level", "--screen", "--seed", "--input",
                            "--trace", "--dump", "--screenshot", "--save-dir", "--invincible"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
    // The ad-event verb is one of the input script's, told under --input.
    const auto verb = help.find("ad-event JSON");
    ASSERT_NE(verb, std::string::npos);
    EXPECT_LT(help.find("--input FILE "), verb);
    EXPECT_LT(verb, help.find("--record FILE "));
}

// The real window, under a virtual display when one can be had, with each renderer.
TEST_F(Cli, TheDesktopWindowRunsFramesAndQuitsCleanly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    std::vector<std::string> seeds;  // a player's window draws a fresh seed each launch
    for (const char* renderer : {"auto", "software", "gpu"}) {
        fs::remove(path("w.png"));
        const auto r = run("--frames 90 --level 2 --renderer " + std::string(renderer) +
                               " --screenshot " + path("w.png") + " --dump " + path("w.json") +
                               " --save-dir " + path("save") + " --trace " + path("w.jsonl"),
                           // The display stack (X11, D-Bus, GL drivers) keeps allocations to
                           // the end; leak checks of our own code are the headless runs' job.
                           "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "
                           "xvfb-run -a -s '-screen 0 800x1000x24'");
        ASSERT_EQ(r.status, 0) << renderer << ": " << r.err;
        EXPECT_TRUE(fs::exists(path("w.png"))) << renderer;
        EXPECT_EQ(slurp(path("w.json")).rfind("{\"frame\":90,", 0), 0u) << renderer;
        const std::string trace = slurp(path("w.jsonl"));
        ASSERT_EQ(trace.rfind("{\"f\":0,\"ev\":\"seed\",\"seed\":", 0), 0u) << renderer;
        seeds.push_back(trace.substr(0, trace.find('\n')));
    }
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end()) << seeds.front();
    EXPECT_EQ(std::count(seeds.begin(), seeds.end(), "{\"f\":0,\"ev\":\"seed\",\"seed\":1}"), 0);
}

TEST_F(Cli, VersionNamesTheProgram) {
    const std::string out = path("v.txt");
    const int raw = std::system((std::string(VELKORAN_BINARY) + " --version >" + out).c_str());
    ASSERT_EQ(WEXITSTATUS(raw), 0);
    const std::string text = slurp(out);
    EXPECT_EQ(text.rfind("velkoran ", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

// A scripted session is recorded; its recording replays to the same final state headless and
// in a window, and the header brings back the seed, level and screen it started from.
TEST_F(Cli, ARecordedSessionReplaysToTheSameFinalDump) {
    {
        std::ofstream script(path("in.txt"));
        script << "5 press right\n9 release right\n30 tap 420 60\n31 pad-press start\n"
                  "33 pad-release start\n40 press up\n90 release up\n120 pad-axis leftx -1\n"
                  "140 pad-axis leftx 0\n150 touch-down 100 500\n170 touch-up 100 500\n"
                  "200 press escape\n201 release escape\n";
    }
    const std::string common = " --frames 260 --save-dir " + path("save");
    auto r = run("--headless --level 5 --seed 77 --invincible --input " + path("in.txt") +
                 " --record " + path("rec.txt") + " --dump " + path("a.json") + common);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string rec = slurp(path("rec.txt"));
    EXPECT_NE(rec.find("# recorded: --seed 77 --level 5 --screen n1 --invincible --ads "
                       "--save-digest none\n"),
              std::string::npos)
        << rec;
    // Nothing of the start on the command line: the header gives it.
    r = run("--headless --input " + path("rec.txt") + " --dump " + path("b.json") + common);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(path("a.json")), slurp(path("b.json")));
    EXPECT_NE(slurp(path("a.json")).find("\"pausa\":"), std::string::npos);

    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const std::string display =
        "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 800x1000x24'";
    // Recorded in a window, replayed in a window and headless: all three end alike.
    r = run("--level 5 --seed 77 --invincible --input " + path("in.txt") + " --record " +
                path("win_rec.txt") + " --dump " + path("c.json") + common,
            display);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(path("c.json")), slurp(path("a.json")));
    r = run("--input " + path("win_rec.txt") + " --dump " + path("d.json") + common, display);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(path("d.json")), slurp(path("a.json")));
}

// A recording says everything that shapes its run: replayed where ads are off, or over another
// save file than it started from, it says so on stderr and in the trace.
TEST_F(Cli, AReplayInOtherSurroundingsSaysSo) {
    std::ofstream(path("in.txt")) << "30 tap 240 700\n";
    const std::string save = " --save-dir " + path("save");
    auto r = run("--headless --screen tienda --seed 5 --frames 60 --input " + path("in.txt") +
                 " --record " + path("rec.txt") + save);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string rec = slurp(path("rec.txt"));
    EXPECT_NE(rec.find(" --ads --save-digest none\n"), std::string::npos) << rec;
    struct Case {
        const char* what;
        std::string env, extra, says, event;
    };
    const Case cases[] = {
        {"as recorded", "", "", "", ""},
        {"VELKORAN_ADS=0", "VELKORAN_ADS=0", "",
         "rec.txt: recorded with ads on, replayed with ads off (ads.ini or VELKORAN_ADS)",
         R"({"f":0,"ev":"replay_differs","what":"ads","recorded":"ads on","now":"ads off"})"},
        {"--no-ads", "", " --no-ads", "replayed with ads off (--no-ads)", R"("what":"ads")"},
        {"another save", "", " --save-dir " + path("other"),
         "rec.txt: recorded with save none, replayed with save ", R"("what":"save")"},
    };
    fs::create_directories(path("other"));
    std::ofstream(path("other/Memoria")) << "[M]\nMoney = 5\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("save"));
        r = run("--headless --frames 60 --input " + path("rec.txt") + " --trace " +
                    path("t.jsonl") + (c.extra.find("save-dir") == std::string::npos ? save : "") +
                    c.extra,
                c.env);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string trace = slurp(path("t.jsonl"));
        if (c.says.empty()) {
            EXPECT_EQ(r.err.find("may differ"), std::string::npos) << r.err;
            EXPECT_EQ(trace.find("replay_differs"), std::string::npos);
        } else {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_NE(trace.find(c.event), std::string::npos) << trace.substr(0, 300);
        }
    }
}

// Random sessions (every start, --invincible, --no-ads, taps, keys, the pad and ad events) are
// recorded and replayed from their recordings alone, each from a fresh save folder: the trace
// and the final dump come out identical. VELKORAN_REPLAYS sets how many (25 by default).
TEST_F(Cli, RandomRecordingsReplayExactly) {
    const char* count_env = std::getenv("VELKORAN_REPLAYS");
    const int count = count_env ? std::atoi(count_env) : 25;
    std::mt19937_64 rng(20261225);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const char* keys[] = {"left", "right", "up", "space", "escape", "enter", "p",
                          "s",    "e",     "q",  "f1",    "tab",    "down"};
    const char* buttons[] = {"a", "b", "start", "back", "up", "down", "left", "right"};
    const char* ads[] = {R"({"type":"rewardedvideo_watched","amount":1})",
                         R"({"type":"rewardedvideo_watched","amount":5})",
                         R"({"type":"rewardedvideo_adclosed"})",
                         R"({"type":"rewardedvideo_adopened","extra":[1,{"a":2}]})",
                         R"({"id":9817,"type":"banner_load","loaded":1})",
                         R"({"id":9817,"type":"banner_load","loaded":0})"};
    const char* screens[] = {"menu", "tienda", "inventario1", "niveles", "opciones"};
    for (int i = 0; i < count; ++i) {
        std::string start = pick(0, 1) ? "--level " + std::to_string(pick(1, 20))
                                       : std::string("--screen ") + screens[pick(0, 4)];
        start += " --seed " + std::to_string(pick(1, 1'000'000));
        if (pick(0, 1)) start += " --invincible";
        if (pick(0, 2) == 0) start += " --no-ads";
        const int frames = pick(300, 1500);
        {
            std::ofstream script(path("in.txt"));
            for (int n = pick(10, 80); n > 0; --n) {
                const int f = pick(1, frames);
                switch (pick(0, 5)) {
                    case 0:
                    case 1:
                        script << f << " tap " << pick(0, 480) << " " << pick(0, 854) << "\n";
                        break;
                    case 2: {
                        const char* key = keys[pick(0, 12)];
                        script << f << " press " << key << "\n"
                               << f + pick(1, 90) << " release " << key << "\n";
                        break;
                    }
                    case 3: {
                        const char* b = buttons[pick(0, 7)];
                        script << f << " pad-press " << b << "\n"
                               << f + pick(1, 30) << " pad-release " << b << "\n";
                        break;
                    }
                    case 4:
                        script << f << " touch-down " << pick(0, 480) << " " << pick(0, 854) << "\n"
                               << f + pick(1, 60) << " touch-up 1 1\n";
                        break;
                    default:
                        script << f << " ad-event " << ads[pick(0, 5)] << "\n";
                }
            }
        }
        const std::string n = " --frames " + std::to_string(frames);
        fs::remove_all(path("save_a"));
        fs::remove_all(path("save_b"));
        auto r = run("--headless " + start + n + " --input " + path("in.txt") + " --record " +
                     path("rec.txt") + " --trace " + path("a.jsonl") + " --dump " + path("a.json") +
                     " --save-dir " + path("save_a"));
        ASSERT_EQ(r.status, 0) << start << ": " << r.err;
        r = run("--headless" + n + " --input " + path("rec.txt") + " --trace " + path("b.jsonl") +
                " --dump " + path("b.json") + " --save-dir " + path("save_b"));
        ASSERT_EQ(r.status, 0) << start << ": " << r.err;
        ASSERT_EQ(slurp(path("a.json")), slurp(path("b.json")))
            << "recording " << i << " (" << start << "):\n"
            << slurp(path("rec.txt"));
        ASSERT_EQ(slurp(path("a.jsonl")), slurp(path("b.jsonl"))) << "recording " << i;
    }
}

// The window's place and size land beside the save file; a damaged file or a place on a
// display that is gone only means the window opens on the display there is.
TEST_F(Cli, TheWindowRemembersItsPlaceBesideTheSaveFile) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const std::string display =
        "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 800x1000x24'";
    const std::string settings = path("save/window.ini");
    const auto field = [&](const std::string& key) {
        const std::string text = slurp(settings);
        const auto at = text.find("\n" + key + "=");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size() + 2);
    };
    for (const char* before :
         {"", "w=999999\nrubbish\n", "x=5000\ny=4000\nw=480\nh=854\nfullscreen=0\n"}) {
        fs::create_directories(path("save"));
        if (*before) std::ofstream(settings) << before;
        const auto r = run("--frames 20 --level 1 --save-dir " + path("save"), display);
        ASSERT_EQ(r.status, 0) << before << r.err;
        EXPECT_GE(field("w"), 64) << before;
        EXPECT_GE(field("x"), 0) << before;
        EXPECT_LT(field("x"), 800) << "on the display there is: " << before;
        EXPECT_LT(field("y"), 1000) << before;
        EXPECT_EQ(slurp(path("save/Memoria")).find("fullscreen"), std::string::npos);
        fs::remove(settings);
    }
    // Where it was, as it was.
    const std::string kept = "x=100\ny=50\nw=300\nh=534\nfullscreen=1\n";
    std::ofstream(settings) << kept;
    ASSERT_EQ(run("--frames 20 --level 1 --save-dir " + path("save"), display).status, 0);
    EXPECT_NE(slurp(settings).find(kept), std::string::npos) << slurp(settings);
}

// A window manager's frame (title bar and border) never moves the window from one start to
// the next, and fullscreen and back, with or without a window manager, leaves the window at
// its own size and place.
TEST_F(Cli, TheWindowOpensWhereItWasClosedAndComesBackFromFullscreen) {
    for (const char* tool : {"xvfb-run", "xdotool", "openbox"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "no " << tool;
    const std::string settings = path("save/window.ini");
    const std::string kept = "x=100\ny=50\nw=300\nh=534\nfullscreen=0\n";
    // Under a window manager or without one: start the game (twice), press F11 PRESSES times in
    // its window, then end it as a player closing it would.
    {
        std::ofstream sh(path("session.sh"));
        sh << "#!/bin/sh\n"
              "[ \"$WM\" = 1 ] && { openbox >/dev/null 2>&1 & "
              "until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window; do sleep 0.1; done; "
              // Settled: a window mapped while openbox is still starting may never be mapped.
              "sleep 1; }\n"
              "for run in 1 2; do\n"
              "  \"$GAME\" --save-dir \"$SAVE\" --no-ads & pid=$!\n"
              // Mapped at its first picture; then a moment for the loop to be running.
              "  win=$(xdotool search --sync --onlyvisible --pid $pid --name VELKORAN | "
              "head -n 1)\n"
              "  sleep 1\n"
              "  for i in $(seq $PRESSES); do xdotool key --window $win F11; sleep 1; done\n"
              "  kill -TERM $pid; wait $pid\n"
              "done\n";
    }
    for (const char* wm : {"0", "1"})
        for (const char* presses : {"0", "2"}) {
            const std::string cmd = std::string("WM=") + wm + " PRESSES=" + presses +
                                    " GAME=" + VELKORAN_BINARY + " SAVE=" + path("save") +
                                    " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "
                                    "timeout 300 xvfb-run -a -s '-screen 0 800x1000x24' sh " +
                                    path("session.sh") + " >/dev/null 2>&1";
            // The place and size are the window's own, whether it was closed in fullscreen or
            // not (on a busy machine a key can arrive while SDL waits on the display and be
            // missed, so the fullscreen state itself is not asserted). A display server that
            // starved under load gets one more go: a window that creeps or keeps the fullscreen
            // size does so on every go.
            const std::string own = kept.substr(0, kept.find("fullscreen"));
            std::string text;
            for (int go = 0; go < 2 && text.find(own) == std::string::npos; ++go) {
                fs::create_directories(path("save"));
                std::ofstream(settings) << kept;
                std::system(cmd.c_str());
                text = slurp(settings);
            }
            EXPECT_NE(text.find(own), std::string::npos)
                << "window manager " << wm << ", F11 " << presses << " times:\n"
                << text;
        }
}

}  // namespace
