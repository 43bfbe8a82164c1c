// Crash safety of the save file. A child process runs the game's save layer over a real folder,
// writing step after step (small changes, large changes, the erase of progress), and says on a
// pipe when each step begins and ends. The parent kills it with SIGKILL at a random moment, then
// checks that "Memoria" parses whole and holds exactly the values of the last finished step or
// of the step that was under way, never a mixture, and that no damaged-file backup appeared.
// Then it starts the next child from what is on disk, and kills again.
//
//   save_crash_harness [--kills N] [--seed S] [--max-delay-us U] [--dir D] [--verbose]
//
// With --copies, two copies of the real program share one save folder instead, each running
// session after session headless: the shop (purchases, and a reward sent as an ad event), the
// inventory (an equip, then a box opened) and level 1 flown to its finish and banked. At a
// random moment both are killed; then Money and every box count on disk must be exactly what
// the blocks the copies finished add up to (each finished block is in its trace, flushed as it
// is stored), give or take the one block each copy may have had under way.
//
//   save_crash_harness --copies [--kills N] [--seed S] [--max-delay-ms M] [--dir D] [--verbose]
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

#include "core/records.h"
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
    int max_delay_ms = 400;
    std::string dir;
    bool verbose = false;
    bool copies = false;
};

// The folder a run works in: the one given, or a fresh one in the temporary folder (which the
// run removes at its end); nothing when none can be made.
std::optional<std::string> work_folder(const std::string& given, const char* prefix) {
    if (!given.empty()) return given;
    std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        return std::nullopt;
    }
    return tmpl;
}

// The save's folder after a kill holds the save, its lock, the records of a finish, a kept best
// run, the window's place where a window may have run, and at most one temporary file: the
// one a store cut short by the kill left. Every store in the folder holds its lock and first
// sweeps the temporaries of every file there, so one left by an earlier kill is gone by the
// time another is made. Returns how many there are (named in *names), or *odd names a file
// that has no business there.
int temporary_files(const std::string& dir, bool window_ran, std::string* names, std::string* odd) {
    int temps = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == SaveFile::kName || name == std::string(SaveFile::kName) + ".lock" ||
            name == Records::kName || (window_ran && name == "window.ini"))
            continue;
        const bool best_run = name.rfind("best-run-", 0) == 0;
        if (best_run && name.find(".tmp-") == std::string::npos) continue;  // a kept run, whole
        if (name.rfind(std::string(SaveFile::kName) + ".tmp-", 0) == 0 ||
            name.rfind(std::string(Records::kName) + ".tmp-", 0) == 0 || best_run) {
            // A temporary file the kill cut short: never read, no harm to the save, and
            // removed by the next store.
            ++temps;
            *names += (names->empty() ? "" : ", ") + name;
            continue;
        }
        *odd = "unexpected file " + name + " beside Memoria";
        break;
    }
    return temps;
}

int run(const Options& o) {
    const bool own_dir = o.dir.empty();
    const std::optional<std::string> dir_made = work_folder(o.dir, "velkoran-crash");
    if (!dir_made) return 1;
    const std::string dir = *dir_made;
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

        std::string odd, names;
        const int temps = temporary_files(dir, false, &names, &odd);
        if (!odd.empty()) return fault(kill, odd);
        if (temps > 1)
            return fault(kill,
                         std::to_string(temps) + " temporary files (" + names + "): they pile up");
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

// --- two copies of the real program ---------------------------------------------------------

// Money and the four box counts: Random, Ship, Blaster, Button.
struct Totals {
    double v[5] = {0, 0, 0, 0, 0};
    bool operator==(const Totals&) const = default;
    Totals operator+(const Totals& o) const {
        Totals t;
        for (int i = 0; i < 5; ++i) t.v[i] = v[i] + o.v[i];
        return t;
    }
    std::string text() const {
        char b[160];
        std::snprintf(b, sizeof b, "Money %.0f, boxes %.0f %.0f %.0f %.0f", v[0], v[1], v[2], v[3],
                      v[4]);
        return b;
    }
};

constexpr const char* kCountKeys[] = {"", "b_random_qty", "b_ship_qty", "b_blaster_qty",
                                      "b_button_qty"};
constexpr double kPrices[] = {0, 2500, 3000, 3000, 2600};

int count_index(const std::string& key) {
    for (int k = 1; k <= 4; ++k)
        if (key == kCountKeys[k]) return k;
    return 0;
}

int read_totals(void* user, const char* section, const char* key, const char* value) {
    auto& t = *static_cast<Totals*>(user);
    const std::string s(section), k(key);
    if (s == "M" && k == "Money") t.v[0] = std::atof(value);
    if (s == "Memoria" && count_index(k) != 0) t.v[count_index(k)] = std::atof(value);
    return 1;
}

enum class Session { Shop, Inventory, Flight };

struct Copy {
    pid_t pid = -1;
    Session kind = Session::Shop;
    std::string trace, err, script;
};

// A field of one trace line: "key":"text" or "key":number, as text.
std::string field(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const std::size_t at = line.find(tag);
    if (at == std::string::npos) return "";
    std::size_t b = at + tag.size();
    if (b < line.size() && line[b] == '"') {
        const std::size_t e = line.find('"', b + 1);
        return line.substr(b + 1, e - b - 1);
    }
    std::size_t e = b;
    while (e < line.size() && line[e] != ',' && line[e] != '}') ++e;
    return line.substr(b, e - b);
}

// What the finished blocks of one session's trace add up to. A store ends with its "saved"
// line, and may store more than one block (those a busy lock held back go with the next store);
// what follows the last one (blocks not stored yet, a line cut short) is not counted. Each
// write is read on the screen it was made on: a purchase is the price taken off and then a
// box counted, a reward a Random box counted alone, an opening a box count taken down, a
// finished run the points banked.
Totals finished_blocks(const std::string& trace, double run_points, int* blocks,
                       Totals* trailing = nullptr) {
    Totals sum, group;
    std::istringstream in(trace);
    std::string line, screen;
    bool price_taken = false;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no newline yet: cut short
        const std::string ev = field(line, "ev");
        if (ev == "screen") screen = field(line, "name");
        if (ev == "save") {
            const std::string section = field(line, "section"), key = field(line, "key");
            const bool money = section == "M" && key == "Money";
            const int kind = section == "Memoria" ? count_index(key) : 0;
            if (screen == "tienda" && money) {
                price_taken = true;
            } else if (screen == "tienda" && kind) {
                if (price_taken) group.v[0] -= kPrices[kind];
                if (price_taken || kind == 1) group.v[kind] += 1;
                price_taken = false;
            } else if (screen == "openlootbox" && kind) {
                group.v[kind] -= 1;
            } else if (screen == "n1" && money) {
                group.v[0] += run_points;
            }
        }
        if (ev != "saved") continue;
        ++*blocks;
        for (int i = 0; i < 5; ++i) sum.v[i] += group.v[i];
        group = Totals{};
    }
    // Blocks a busy lock held back, in the trace with no "saved" after them: the store under
    // way at a kill may have taken them all.
    if (trailing) *trailing = group;
    return sum;
}

// What the one block a killed session may have had under way can have added.
std::vector<Totals> block_under_way(Session kind, double run_points) {
    std::vector<Totals> out(1);  // none landed
    for (int k = 1; k <= 4; ++k) {
        Totals t;
        if (kind == Session::Shop) {
            t.v[0] = -kPrices[k];
            t.v[k] = 1;
        } else if (kind == Session::Inventory) {
            t.v[k] = -1;
        }
        if (kind != Session::Flight) out.push_back(t);
    }
    if (kind == Session::Shop) {
        Totals t;
        t.v[1] = 1;
        out.push_back(t);
    }
    if (kind == Session::Flight) {
        Totals t;
        t.v[0] = run_points;
        out.push_back(t);
    }
    return out;
}

std::string slurp(const std::string& path) {
    return read_file(path).value_or("");
}

pid_t spawn(const std::string& binary, const std::vector<std::string>& args,
            const std::string& err) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int null = ::open("/dev/null", O_WRONLY);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(null, 1);
    ::dup2(e, 2);
    std::vector<std::string> all{binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
}

// Level 1 flown with no input, under the lives of --invincible: the finish comes at frame 3438
// and the run's points are always the same; the level-list button banks them.
constexpr const char* kFlightScript = "3500 tap 120 610\n";
constexpr int kFlightFrames = 3510;

std::vector<std::string> session_args(Session kind, const std::string& save, Copy& c) {
    const std::vector<std::string> common = {"--headless", "--save-dir", save,    "--trace",
                                             c.trace,      "--input",    c.script};
    std::vector<std::string> a = common;
    switch (kind) {
        case Session::Shop:
            a.insert(a.end(), {"--screen", "tienda", "--frames", "60"});
            break;
        case Session::Inventory:
            a.insert(a.end(), {"--screen", "inventario1", "--frames", "40"});
            break;
        case Session::Flight:
            a.insert(a.end(),
                     {"--level", "1", "--invincible", "--frames", std::to_string(kFlightFrames)});
            break;
    }
    return a;
}

std::string session_script(Session kind, Rng& r) {
    std::string s;
    switch (kind) {
        case Session::Shop: {
            // The sale tiles: Random, Ship, Blaster, Button.
            const int xs[] = {0, 120, 360, 120, 360}, ys[] = {0, 176, 176, 384, 384};
            for (int f = 3; f < 50; f += 4) {
                if (r.below(5) == 0) {
                    s += std::to_string(f) +
                         " ad-event {\"type\":\"rewardedvideo_watched\",\"amount\":1}\n";
                } else {
                    const int k = 1 + r.below(4);
                    s += std::to_string(f) + " tap " + std::to_string(xs[k]) + " " +
                         std::to_string(ys[k]) + "\n";
                }
            }
            return s;
        }
        case Session::Inventory: {
            // The first ship skin equipped, then a box of a random kind opened: its tile, then
            // four taps on the box.
            const int xs[] = {0, 120, 360, 120, 360}, ys[] = {0, 98, 98, 258, 258};
            const int k = 1 + r.below(4);
            s = "3 tap 84 384\n6 tap " + std::to_string(xs[k]) + " " + std::to_string(ys[k]) + "\n";
            for (int f = 10; f <= 22; f += 4) s += std::to_string(f) + " tap 240 530\n";
            return s;
        }
        case Session::Flight:
            return kFlightScript;
    }
    return s;
}

int run_copies(const Options& o, const std::string& binary) {
    const bool own_dir = o.dir.empty();
    const std::optional<std::string> root_made = work_folder(o.dir, "velkoran-copies");
    if (!root_made) return 1;
    const std::string root = *root_made;
    const std::string save = root + "/save", probe = root + "/probe";
    fs::create_directories(save);
    fs::create_directories(probe);
    // Plenty of points and boxes, so no purchase is refused and no opening finds none; the
    // level's three diamonds already won, so no run earns the bonus.
    const std::string start =
        "[M]\nMoney = 100000000\n\n[Diamantes]\nD1 = 3\n\n[Memoria]\nb_random_qty = 100000\n"
        "b_ship_qty = 100000\nb_blaster_qty = 100000\nb_button_qty = 100000\n";
    std::ofstream(save + "/Memoria", std::ios::binary) << start;

    // The run's points, from one run alone.
    std::ofstream(probe + "/Memoria", std::ios::binary) << "[Diamantes]\nD1 = 3\n";
    Copy p{-1, Session::Flight, probe + "/t.jsonl", probe + "/err", probe + "/in.txt"};
    std::ofstream(p.script) << kFlightScript;
    pid_t pp = spawn(binary, session_args(Session::Flight, probe, p), p.err);
    int st = 0;
    ::waitpid(pp, &st, 0);
    Totals pt;
    const std::string probe_text = slurp(probe + "/Memoria");
    ini_parse_string(probe_text.c_str(), read_totals, &pt);
    const double run_points = pt.v[0];
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0 || run_points <= 0) {
        std::fprintf(stderr, "the probe run banked nothing (status %d): %s\n", st,
                     slurp(p.err).c_str());
        return 1;
    }

    Rng r{o.seed * 104729 + 3};
    Copy copies[2];
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        copies[i].trace = root + "/trace" + n + ".jsonl";
        copies[i].err = root + "/err" + n + ".txt";
        copies[i].script = root + "/input" + n + ".txt";
    }
    Totals expected;
    ini_parse_string(start.c_str(), read_totals, &expected);
    long long sessions = 0, killed_sessions = 0, blocks = 0, purchases_etc = 0,
              under_way_landed = 0;
    int leftover_temps = 0;
    const auto t0 = std::chrono::steady_clock::now();
    auto fault = [&](int kill, const std::string& what) {
        std::fprintf(stderr, "kill %d: %s\n  folder kept: %s\n", kill, what.c_str(), root.c_str());
        return 1;
    };
    // A session that ended or was killed: its finished blocks join what is expected.
    Totals held_back[2];
    auto collect = [&](Copy& c, bool killed, Totals& sum) -> std::string {
        const std::string err = slurp(c.err);
        if (err.find("velkoran: save file:") != std::string::npos) return "a copy said: " + err;
        int n = 0;
        Totals trailing;
        sum = sum + finished_blocks(slurp(c.trace), run_points, &n, &trailing);
        held_back[&c - &copies[0]] = trailing;
        blocks += n;
        sessions += 1;
        killed_sessions += killed;
        c.pid = -1;
        // A session killed before it opened its own trace must not count this one's again.
        fs::remove(c.trace);
        fs::remove(c.err);
        return "";
    };

    for (int kill = 1; kill <= o.kills; ++kill) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(r.below(o.max_delay_ms * 1000 + 1));
        Totals done;
        for (;;) {
            for (Copy& c : copies) {
                if (c.pid > 0) {
                    int status = 0;
                    if (::waitpid(c.pid, &status, WNOHANG) != c.pid) continue;
                    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                        return fault(kill, "a session ended with status " + std::to_string(status) +
                                               ": " + slurp(c.err));
                    if (auto e = collect(c, false, done); !e.empty()) return fault(kill, e);
                }
                // The next session: mostly the shop and the inventory, now and then a flight.
                const int pick = r.below(10);
                c.kind = pick < 5 ? Session::Shop : pick < 9 ? Session::Inventory : Session::Flight;
                std::ofstream(c.script) << session_script(c.kind, r);
                c.pid = spawn(binary, session_args(c.kind, save, c), c.err);
            }
            if (std::chrono::steady_clock::now() >= until) break;
            ::usleep(500);
        }
        Session under_way[2];
        for (int i = 0; i < 2; ++i) {
            Copy& c = copies[i];
            ::kill(c.pid, SIGKILL);
            int status = 0;
            ::waitpid(c.pid, &status, 0);
            under_way[i] = c.kind;
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                return fault(kill, "a session ended with status " + std::to_string(status));
            if (auto e = collect(c, true, done); !e.empty()) return fault(kill, e);
        }

        const std::optional<std::string> now = read_file(save + "/Memoria");
        if (!now || ini_parse_string(now->c_str(), ignore_pair, nullptr) != 0 ||
            now->find('\0') != std::string::npos)
            return fault(kill, "Memoria does not parse:\n" + now.value_or("(none)"));
        Totals disk;
        ini_parse_string(now->c_str(), read_totals, &disk);
        const Totals base = expected + done;
        bool found = false;
        // Each copy's store under way: none, or one block with what was held back before it.
        auto landed = [&](int i) {
            std::vector<Totals> out;
            for (const Totals& u : block_under_way(under_way[i], run_points)) {
                out.push_back(u);
                if (!(held_back[i] == Totals{})) out.push_back(held_back[i] + u);
            }
            return out;
        };
        for (const Totals& a : landed(0))
            for (const Totals& b : landed(1))
                if (!found && base + a + b == disk) {
                    found = true;
                    under_way_landed += !(a == Totals{}) + !(b == Totals{});
                }
        if (!found)
            return fault(kill, "on disk: " + disk.text() + "\n  the finished blocks add up to: " +
                                   base.text() + " (give or take one block under way each)");
        expected = disk;
        purchases_etc = blocks;

        std::string odd, names;
        const int temps = temporary_files(save, true, &names, &odd);
        if (!odd.empty()) return fault(kill, odd);
        if (temps > 1)
            return fault(kill,
                         std::to_string(temps) + " temporary files (" + names + "): they pile up");
        leftover_temps += temps;
        if (o.verbose) std::printf("kill %d: %s\n", kill, disk.text().c_str());
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Totals start_totals;
    ini_parse_string(start.c_str(), read_totals, &start_totals);
    double worth = expected.v[0], worth0 = start_totals.v[0];
    for (int k = 1; k <= 4; ++k) {
        worth += kPrices[k] * expected.v[k];
        worth0 += kPrices[k] * start_totals.v[k];
    }
    std::printf(
        "save crash harness, two copies: %d kills, no fault. %lld sessions, %lld blocks stored "
        "and traced, %lld blocks under way at a kill found stored; %d kills left a cut-short "
        "temporary file, each gone at the next store; run points %.0f; at the end %s (Money + "
        "price x boxes moved by %.0f); %.1f s\n",
        o.kills, sessions, purchases_etc, under_way_landed, leftover_temps, run_points,
        expected.text().c_str(), worth - worth0, secs);
    if (own_dir) fs::remove_all(root);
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
        } else if (a == "--copies") {
            o.copies = true;
        } else if (a == "--max-delay-ms") {
            o.max_delay_ms = std::atoi(value());
        } else {
            std::fprintf(stderr,
                         "usage: save_crash_harness [--copies] [--kills N] [--seed S] "
                         "[--max-delay-us U] [--max-delay-ms M] [--dir D] [--verbose]\n");
            return 2;
        }
    }
    if (o.kills < 1 || o.max_delay_us < 0) {
        std::fprintf(stderr, "--kills must be at least 1 and --max-delay-us not negative\n");
        return 2;
    }
    if (o.copies) return velkoran::run_copies(o, VELKORAN_BINARY);
    return velkoran::run(o);
}
