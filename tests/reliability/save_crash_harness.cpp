// Crash safety of the save file. A child process runs the game's save layer over a real folder,
// writing step after step (small changes, large changes, the erase of progress), and says on a
// pipe when each step begins and ends. The parent kills it with SIGKILL at a random moment, then
// checks that "Memoria" parses whole and holds exactly the values of the last finished step or
// of the step that was under way, never a mixture, and that no damaged-file backup appeared.
// Then it starts the next child from what is on disk, and kills again.
//
//   save_crash_harness [--kills N] [--seed S] [--max-delay-us U] [--dir D] [--verbose]
//
// Exit status 0 when every kill left a sound file, 1 on the first fault (with the evidence).
#include <ini.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/save_file.h"

namespace velkoran {
namespace {

namespace fs = std::filesystem;

std::uint64_t mix(std::uint64_t x) {  // SplitMix64: one step's choices from its number
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

struct Rng {
    std::uint64_t s;
    std::uint64_t next() { return s = mix(s); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

// What step `step` writes, in one block: the same for the child and for the parent's model.
void apply_step(SaveFile& save, std::uint64_t seed, std::int64_t step) {
    Rng r{seed ^ mix(static_cast<std::uint64_t>(step))};
    auto b = save.open();
    switch (r.below(8)) {
        case 0:  // the erase of progress, the largest single write the game makes
            b.erase_progress();
            break;
        case 1:  // a large change: every diamond, every ownership key, the points
            for (int level = 1; level <= 20; ++level)
                b.set_num("Diamantes", "D" + std::to_string(level), r.below(4));
            for (int series = 1; series <= 4; ++series)
                for (int i = 1; i <= 10; ++i)
                    b.set_text("Memoria", std::to_string(series * 1000 + i),
                               r.below(2) ? "1" : "0");
            b.set_num("M", "Money", static_cast<double>(r.next() % 100000000));
            break;
        case 2:  // the starter grant and a selection, as the inventory's entry
            b.grant_starters();
            b.set_num("Memoria", "selected_ship", 1001 + r.below(10));
            break;
        case 3:  // a purchase: points down, one box count up
            b.set_num("M", "Money", static_cast<double>(r.next() % 100000));
            b.set_num("Memoria", "b_random_qty", r.below(50));
            break;
        default:  // a small change: one key, sometimes with a real value
            b.set_num("Memoria", "step", static_cast<double>(step) + (r.below(2) ? 0.25 : 0.0));
            break;
    }
}

// The file's text after each step, worked out in memory from the text before it.
std::string model_after(const std::string& before, std::uint64_t seed, std::int64_t step) {
    MemoryStorage mem;
    if (!before.empty()) mem.files[SaveFile::kName] = before;
    SaveFile save;
    save.set_error_output(nullptr);
    save.use(&mem);
    apply_step(save, seed, step);
    const auto it = mem.files.find(SaveFile::kName);
    return it == mem.files.end() ? before : it->second;
}

void say(int fd, char what, std::int64_t step) {
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%c %lld\n", what, static_cast<long long>(step));
    if (::write(fd, line, static_cast<std::size_t>(n)) != n) _exit(3);
}

// The child: writes from `first` on until it is killed.
[[noreturn]] void writer(const std::string& dir, std::uint64_t seed, std::int64_t first, int out) {
    FolderStorage storage(dir);
    SaveFile save;
    save.use(&storage);
    for (std::int64_t step = first;; ++step) {
        say(out, 'b', step);
        apply_step(save, seed, step);
        if (save.unsaved()) {
            std::fprintf(stderr, "writer: step %lld not stored: %s\n", static_cast<long long>(step),
                         save.last_error().c_str());
            _exit(4);
        }
        say(out, 'd', step);
    }
}

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int ignore_pair(void*, const char*, const char*, const char*) {
    return 1;
}

struct Options {
    int kills = 1000;
    std::uint64_t seed = 1;
    int max_delay_us = 20000;
    std::string dir;
    bool verbose = false;
};

int run(const Options& o) {
    std::string dir = o.dir;
    bool own_dir = false;
    if (dir.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "velkoran-crash-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        dir = tmpl;
        own_dir = true;
    }
    const std::string file = dir + "/" + SaveFile::kName;
    Rng delay{o.seed * 7919 + 17};
    std::string disk;  // the text on disk after the last kill ("" while there is no file)
    std::int64_t next_step = 1;
    int mid_step = 0, between_steps = 0, leftover_temps = 0;
    std::int64_t steps_done = 0;
    const auto t0 = std::chrono::steady_clock::now();
    auto fault = [&](int kill, const std::string& what) {
        std::fprintf(stderr, "kill %d: %s\n  folder kept: %s\n", kill, what.c_str(), dir.c_str());
        return 1;
    };

    for (int kill = 1; kill <= o.kills; ++kill) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::perror("pipe");
            return 1;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        if (pid == 0) {
            ::close(fds[0]);
            writer(dir, o.seed, next_step, fds[1]);
        }
        ::close(fds[1]);
        const int wait_us = delay.below(o.max_delay_us + 1);
        ::usleep(static_cast<useconds_t>(wait_us));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::string said;
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, n);
        ::close(fds[0]);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return fault(kill,
                         "the writer stopped by itself (status " + std::to_string(status) + ")");

        // The last step begun, and whether it was said to be done.
        std::int64_t begun = next_step - 1, done = next_step - 1;
        std::istringstream lines(said);
        char what = 0;
        long long step = 0;
        while (lines >> what >> step) (what == 'b' ? begun : done) = step;

        // The model: the text before the step under way, and after it.
        std::string before = disk;
        for (std::int64_t s = next_step; s < begun; ++s) before = model_after(before, o.seed, s);
        const std::string after = begun >= next_step ? model_after(before, o.seed, begun) : before;

        const std::optional<std::string> now = read_file(file);
        const std::string text = now.value_or("");
        if (now && (ini_parse_string(text.c_str(), ignore_pair, nullptr) != 0 ||
                    text.find('\0') != std::string::npos))
            return fault(kill, "Memoria does not parse:\n" + text);
        const bool is_after = text == after;
        const bool is_before = text == before;
        if (done == begun && !is_after)
            return fault(kill, "step " + std::to_string(done) + " was done but is not on disk");
        if (!is_after && !is_before)
            return fault(kill, "Memoria holds neither step " + std::to_string(begun - 1) +
                                   " nor step " + std::to_string(begun) + ":\n" + text);
        (done == begun ? between_steps : mid_step) += 1;

        int temps = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name == SaveFile::kName || name == std::string(SaveFile::kName) + ".lock") continue;
            if (name.rfind(std::string(SaveFile::kName) + ".tmp-", 0) == 0) {
                // A temporary file the kill cut short: never read, no harm to the save, and
                // removed by the next store.
                ++temps;
                continue;
            }
            return fault(kill, "unexpected file " + name + " beside Memoria");
        }
        if (temps > 1) return fault(kill, std::to_string(temps) + " temporary files: they pile up");
        leftover_temps += temps;

        disk = text;
        next_step = is_after ? begun + 1 : begun;
        steps_done = next_step - 1;
        if (o.verbose)
            std::printf("kill %d after %d us: step %lld %s\n", kill, wait_us,
                        static_cast<long long>(begun), is_after ? "stored" : "not stored");
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "save crash harness: %d kills, no fault. %d during a step, %d between steps; %lld steps "
        "stored; %d kills left a cut-short temporary file, each gone at the next store; %.1f s\n",
        o.kills, mid_step, between_steps, static_cast<long long>(steps_done), leftover_temps, secs);
    if (own_dir) fs::remove_all(dir);
    return 0;
}

}  // namespace
}  // namespace velkoran

int main(int argc, char** argv) {
    velkoran::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--kills") {
            o.kills = std::atoi(value());
        } else if (a == "--seed") {
            o.seed = std::strtoull(value(), nullptr, 10);
        } else if (a == "--max-delay-us") {
            o.max_delay_us = std::atoi(value());
        } else if (a == "--dir") {
            o.dir = value();
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            std::fprintf(stderr,
                         "usage: save_crash_harness [--kills N] [--seed S] [--max-delay-us U] "
                         "[--dir D] [--verbose]\n");
            return 2;
        }
    }
    if (o.kills < 1 || o.max_delay_us < 0) {
        std::fprintf(stderr, "--kills must be at least 1 and --max-delay-us not negative\n");
        return 2;
    }
    return velkoran::run(o);
}
