// Faults met by the real program: a save folder it cannot write, a file-size limit, a full disk,
// the save file replaced by a folder, no audio device, signals while it saves. The game plays
// on; a save that failed is never reported as success (status 1 and a message); nothing saved
// before is lost; the file on disk is always whole.
#include <gtest/gtest.h>

#include <ini.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace velkoran {
namespace {

namespace fs = std::filesystem;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string err;
};

struct Launch {
    explicit Launch(std::vector<std::string> a) : args(std::move(a)) {}
    std::vector<std::string> args;
    std::vector<std::string> env;  // NAME=value, added to the environment
    std::optional<rlim_t> fsize;   // a file-size limit, in bytes
    std::string wrap;              // a shell command the program runs inside ("$@" is it)
    int signal_after_ms = -1;      // send `signal` this long after the start
    int signal = SIGTERM;
    std::string pid_file;        // where a wrapper writes the program's pid: the signal goes there
    int kill_after_ms = 120000;  // a program that hangs is killed (status 137)
};

// Standard error comes back through a pipe, which no file-size limit or full disk can cut short.
Outcome launch(const Launch& l) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        for (const auto& e : l.env) ::putenv(const_cast<char*>(e.c_str()));
        if (l.fsize) {
            const rlimit lim{*l.fsize, *l.fsize};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        std::vector<std::string> all;
        if (!l.wrap.empty()) all = {"/bin/sh", "-c", l.wrap, "sh"};
        all.push_back(VELKORAN_BINARY);
        all.insert(all.end(), l.args.begin(), l.args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(fds[1]);
    std::atomic<bool> ended{false};
    std::thread watchdog([&] {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(l.kill_after_ms);
        while (!ended && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!ended) ::kill(pid, SIGKILL);
    });
    if (l.signal_after_ms >= 0) {
        pid_t target = pid;
        if (!l.pid_file.empty()) {  // timed from the program's own start
            target = 0;
            while (!ended && target == 0) {
                std::ifstream(l.pid_file) >> target;
                if (target == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(l.signal_after_ms));
        if (target > 0) ::kill(target, l.signal);
    }
    Outcome r;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        r.err.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ended = true;
    watchdog.join();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

int ignore_pair(void*, const char*, const char*, const char*) {
    return 1;
}

bool parses_whole(const std::string& text) {
    return ini_parse_string(text.c_str(), ignore_pair, nullptr) == 0;
}

// Level 1 flown to its finish line, which stores the level's diamonds.
std::vector<std::string> finish_level_1(const std::string& save_dir) {
    return {"--headless", "--level", "1",          "--invincible",
            "--frames",   "4000",    "--save-dir", save_dir};
}

// What a player had saved before: points, diamonds, a skin.
const std::string kEarlier =
    "[M]\nMoney = 4321\n\n[Diamantes]\nD1 = 0\nD2 = 3\n\n[Memoria]\n1004 = 1\n"
    "selected_ship = 1004\n";

TEST(ProgramFaults, ASaveThatWorksIsSilentAndStored) {
    TempFolder t;
    const Outcome r = launch(Launch(finish_level_1(t.path())));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string saved = read_file(t / "Memoria");
    EXPECT_NE(saved.find("D1 = "), std::string::npos) << saved;
}

// A save that cannot be done: the run plays to its end, says so once, ends with status 1, and
// what was stored before is still there, byte for byte.
TEST(ProgramFaults, AFailedSaveIsSaidAndNothingEarlierIsLost) {
    struct Case {
        const char* name;
        std::string (*prepare)(const TempFolder&);  // returns the save folder
        std::optional<rlim_t> fsize;
        bool earlier_kept;
        bool read_only = false;  // the folder mounted read-only (in a mount namespace)
    };
    const bool namespaces = ::system("unshare -r -m true 2>/dev/null") == 0;
    const Case cases[] = {
        // A save folder that cannot be made: its parent is a file.
        {"folder under a file",
         [](const TempFolder& t) {
             write_file(t / "file", "x");
             return t / "file/velkoran";
         },
         std::nullopt, false},
        // The save file replaced by a folder: it is not written over, nor read as empty.
        {"save file is a folder",
         [](const TempFolder& t) {
             fs::create_directories(t / "save/Memoria/inside");
             return t / "save";
         },
         std::nullopt, false},
        // A FIFO in the save file's place: never waited on, never written over.
        {"save file is a FIFO",
         [](const TempFolder& t) {
             fs::create_directory(t / "save");
             ::mkfifo((t / "save/Memoria").c_str(), 0644);
             return t / "save";
         },
         std::nullopt, false},
        // A file-size limit smaller than the save file (ulimit -f).
        {"file-size limit",
         [](const TempFolder& t) {
             fs::create_directory(t / "save");
             write_file(t / "save/Memoria", kEarlier);
             return t / "save";
         },
         rlim_t{64}, true},
        // A save folder no one may write, not even root: mounted read-only.
        {"read-only folder",
         [](const TempFolder& t) {
             fs::create_directory(t / "save");
             write_file(t / "save/Memoria", kEarlier);
             return t / "save";
         },
         std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.read_only && !namespaces) continue;
        TempFolder t;
        const std::string dir = c.prepare(t);
        Launch l{finish_level_1(dir)};
        l.fsize = c.fsize;
        if (c.read_only)
            l.wrap = "exec unshare -r -m sh -c 'mount --bind " + dir + " " + dir +
                     " && mount -o remount,bind,ro " + dir + " && exec \"$@\"' sh \"$@\"";
        // The run goes on to its last frame (the dump would meet the file-size limit too).
        if (!c.fsize) l.args.insert(l.args.end(), {"--dump", t / "dump.json"});
        const Outcome r = launch(l);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("velkoran: save file: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("velkoran: progress not saved"), std::string::npos) << r.err;
        if (!c.fsize) {
            EXPECT_NE(read_file(t / "dump.json").find("\"frame\":4000"), std::string::npos);
        }
        if (c.earlier_kept) {
            EXPECT_EQ(read_file(dir + "/Memoria"), kEarlier);
        }
        if (fs::is_directory(dir)) {
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string name = e.path().filename().string();
                EXPECT_TRUE(name == "Memoria" || name == "Memoria.lock" || name == "records.ini" ||
                            name.starts_with("best-run-"))
                    << "left behind: " << name;
            }
        }
    }
}

// A save file and ad settings far larger than any the game writes (sparse, so they cost no
// disk): the program never reads them whole, sets them aside by a link or a rename (a copy
// would fill the disk), says so and saves afresh. The save's own progress is read from its
// first part and plays on; ads.ini holds nothing of the player's.
TEST(ProgramFaults, OversizedFilesAreSetAsideAndTheSavesProgressPlaysOn) {
    TempFolder t;
    const std::string dir = t / "save";
    fs::create_directory(dir);
    write_file(dir + "/Memoria", kEarlier);
    write_file(dir + "/ads.ini", "[ads]\nenabled = 1\n");
    std::error_code ec;
    fs::resize_file(dir + "/Memoria", std::uintmax_t{1} << 40, ec);  // 1 TB
    if (ec) fs::resize_file(dir + "/Memoria", std::uintmax_t{3} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse files here: " << ec.message();
    const std::uintmax_t big = fs::file_size(dir + "/Memoria");
    fs::resize_file(dir + "/ads.ini", std::uintmax_t{3} << 30, ec);
    ASSERT_FALSE(ec) << ec.message();
    const Outcome r = launch(Launch(finish_level_1(dir)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Memoria is larger than 1 MiB"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kept as Memoria.damaged"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kept as ads.ini.damaged"), std::string::npos) << r.err;
    EXPECT_EQ(fs::file_size(dir + "/Memoria.damaged"), big);
    EXPECT_EQ(fs::file_size(dir + "/ads.ini.damaged"), std::uintmax_t{3} << 30);
    const std::string saved = read_file(dir + "/Memoria");
    EXPECT_TRUE(parses_whole(saved)) << saved;
    EXPECT_NE(saved.find("D1 = "), std::string::npos) << saved;
    EXPECT_NE(saved.find("D2 = 3"), std::string::npos) << saved;
    EXPECT_NE(saved.find("selected_ship = 1004"), std::string::npos) << saved;
    EXPECT_FALSE(fs::exists(dir + "/ads.ini"));
}

// A full disk: a one-page file system of its own (in a user and mount namespace, where the
// system allows one), which the earlier save fills.
TEST(ProgramFaults, AFullDiskKeepsTheEarlierSave) {
    if (::system("unshare -r -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace";
    TempFolder t;
    fs::create_directory(t / "disk");
    write_file(t / "disk.before", kEarlier);  // DISK.before, beside the mount point
    write_file(t / "inside.sh",
               "mount -t tmpfs -o size=4k tmpfs \"$DISK\" && cp \"$DISK.before\" "
               "\"$DISK/Memoria\" || exit 99\n\"$@\"; s=$?\n"
               "cp \"$DISK/Memoria\" \"$DISK.after\"; ls \"$DISK\" > \"$DISK.listing\"; exit $s\n");
    Launch l{finish_level_1(t / "disk")};
    l.env = {"DISK=" + t / "disk"};
    l.wrap = "exec unshare -r -m sh " + t / "inside.sh" + " \"$@\"";
    const Outcome r = launch(l);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(t / "disk.after"), kEarlier);
    const std::string listing = read_file(t / "disk.listing");
    EXPECT_TRUE(listing == "Memoria\n" || listing == "Memoria\nMemoria.lock\n") << listing;
}

// The desktop program with no audio device at all (no driver opens), with SDL's dummy device,
// and with a device that goes away: SDL's disk driver writing to /dev/full (gone at its first
// write) or to a file on a 64 KiB file system (gone a third of a second into play, as a device
// unplugged). It plays every frame, silently where there is no sound, and ends well.
TEST(ProgramFaults, NoAudioDeviceOrOneThatGoesAwayPlaysOnSilently) {
    if (::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const bool namespaces = ::system("unshare -r -m true 2>/dev/null") == 0;
    struct Case {
        const char* name;
        std::vector<std::string> env;
        bool tiny_disk;
        bool said;  // "playing without sound"
    };
    const Case cases[] = {
        {"no driver", {"SDL_AUDIODRIVER=none"}, false, true},
        {"dummy device", {"SDL_AUDIODRIVER=dummy"}, false, false},
        {"device gone at once",
         {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/full"},
         false,
         false},
        {"device gone during play", {"SDL_AUDIODRIVER=disk"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tiny_disk && !namespaces) continue;
        TempFolder t;
        Launch l(
            {"--level", "3", "--frames", "60", "--save-dir", t.path(), "--dump", t / "dump.json"});
        l.env = c.env;
        l.env.push_back("LSAN_OPTIONS=suppressions=" VELKORAN_RELIABILITY_DIR "/system_leaks.supp");
        // The display's key lives in our own folder: xvfb-run then has no folder of its own to
        // remove, a clean-up that now and then fails under load and turns the status into 5.
        l.wrap = "exec xvfb-run -a -f " + t / "xauth" + " \"$@\"";
        if (c.tiny_disk) {
            fs::create_directory(t / "audio");
            l.env.push_back("SDL_DISKAUDIOFILE=" + t / "audio/out.raw");
            l.wrap = "exec unshare -r -m sh -c 'mount -t tmpfs -o size=64k tmpfs " + t / "audio" +
                     " && exec xvfb-run -a -f " + t / "xauth" + " \"$@\"' sh \"$@\"";
        }
        const Outcome r = launch(l);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(read_file(t / "dump.json").find("\"frame\":60"), std::string::npos);
        EXPECT_EQ(r.err.find("playing without sound") != std::string::npos, c.said) << r.err;
    }
}

// SIGINT or SIGTERM at any moment, a save under way or not: the run ends at the end of its
// frame, and the save file is the earlier one or the new one, whole, with nothing beside it.
// A second signal ends the program at once; the save file is still whole then.
TEST(ProgramFaults, ASignalNeverLeavesAHalfWrittenSave) {
    TempFolder t;
    // How long a run takes to reach its save, so the signals land around it.
    const auto t0 = std::chrono::steady_clock::now();
    launch(Launch(finish_level_1(t / "probe")));
    const int run_ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count());
    std::uint64_t rng = 12345;
    int cut = 0;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const std::string dir = t / ("save" + std::to_string(i));
        fs::create_directory(dir);
        // Each run starts from a different earlier save, so its save changes the file.
        const std::string earlier = kEarlier + "step = " + std::to_string(i) + "\n";
        write_file(dir + "/Memoria", earlier);
        rng = rng * 6364136223846793005ull + 1442695040888963407ull;
        Launch l(finish_level_1(dir));
        l.signal = i % 2 ? SIGINT : SIGTERM;
        l.signal_after_ms = static_cast<int>((rng >> 33) % static_cast<std::uint64_t>(run_ms + 1));
        const bool twice = i % 3 == 2;
        if (twice)
            l.wrap =
                "\"$@\" & p=$!; trap 'kill -TERM $p; kill -TERM $p' TERM INT; "
                "wait $p; wait $p";
        const Outcome r = launch(l);
        if (!twice) {
            EXPECT_TRUE(r.status == 0 || r.status == 128 + l.signal) << r.status << r.err;
        }
        if (r.status != 0) ++cut;
        const std::string now = read_file(dir + "/Memoria");
        EXPECT_TRUE(parses_whole(now)) << now;
        EXPECT_TRUE(now == earlier || now.find("D1 = ") != std::string::npos) << now;
        EXPECT_NE(now.find("Money = 4321"), std::string::npos) << now;
        if (!twice) {
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string name = e.path().filename().string();
                EXPECT_TRUE(name == "Memoria" || name == "Memoria.lock" || name == "records.ini" ||
                            name.starts_with("best-run-"))
                    << name;
            }
        }
    }
    EXPECT_GT(cut, 0) << "no signal landed before the end of a run";
}

// The same on the desktop: "Borrar" on the options screen erases progress a few frames in,
// and SIGINT or SIGTERM comes before, during or after that save.
TEST(ProgramFaults, ASignalNeverLeavesAHalfWrittenSaveOnTheDesktop) {
    if (::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    TempFolder t;
    write_file(t / "erase.txt", "3 tap 240 256\n");
    std::uint64_t rng = 777;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const std::string dir = t / ("save" + std::to_string(i));
        fs::create_directory(dir);
        const std::string earlier = kEarlier + "step = " + std::to_string(i) + "\n";
        write_file(dir + "/Memoria", earlier);
        Launch l({"--screen", "opciones", "--input", t / "erase.txt", "--frames", "900",
                  "--save-dir", dir});
        l.env = {"SDL_AUDIODRIVER=dummy",
                 "LSAN_OPTIONS=suppressions=" VELKORAN_RELIABILITY_DIR "/system_leaks.supp"};
        l.pid_file = dir + ".pid";
        l.wrap = "exec xvfb-run -a -f " + t / "xauth" + " sh -c '\"$@\" & echo $! > " + l.pid_file +
                 "; wait $!' sh \"$@\"";
        rng = rng * 6364136223846793005ull + 1442695040888963407ull;
        l.signal = i % 2 ? SIGINT : SIGTERM;
        l.signal_after_ms = static_cast<int>((rng >> 33) % 1500);
        const Outcome r = launch(l);
        EXPECT_EQ(r.status, 128 + l.signal) << r.err;
        const std::string now = read_file(dir + "/Memoria");
        EXPECT_TRUE(parses_whole(now)) << now;
        EXPECT_TRUE(now == earlier || now.find("Money = 0") != std::string::npos) << now;
        for (const auto& e : fs::directory_iterator(dir))  // the desktop keeps window.ini too
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos)
                << "left behind: " << e.path().filename();
    }
}

// A desktop copy killed at the rename of window.ini's store (strace injects the kill) leaves
// its temporary; the next store in the folder, of any file, sweeps it.
TEST(ProgramFaults, AKillAtTheWindowsStoreLeavesATemporaryTheNextStoreSweeps) {
    if (::system("command -v xvfb-run >/dev/null && command -v strace >/dev/null") != 0)
        GTEST_SKIP() << "no xvfb-run or strace";
    TempFolder t;
    const std::string dir = t / "save";
    fs::create_directory(dir);
    Launch l({"--frames", "20", "--save-dir", dir});
    l.env = {"SDL_AUDIODRIVER=dummy",
             "LSAN_OPTIONS=suppressions=" VELKORAN_RELIABILITY_DIR "/system_leaks.supp"};
    // A short look at the menu stores nothing else: the one rename is window.ini's.
    l.wrap = "exec xvfb-run -a -f " + t / "xauth" +
             " strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL \"$@\"";
    launch(l);
    auto temporaries = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().rfind("window.ini.tmp-", 0) == 0;
        return n;
    };
    ASSERT_EQ(temporaries(), 1) << "the kill did not land at the rename";
    EXPECT_FALSE(fs::exists(dir + "/window.ini"));
    const Outcome r = launch(Launch(finish_level_1(dir)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(temporaries(), 0);
}

}  // namespace
}  // namespace velkoran
