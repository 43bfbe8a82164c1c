// The soak: a long headless run of the whole game with seeded random input. Taps anywhere,
// held touches on the lane regions, every key pressed and held for a while, over every screen:
// the menus and level pages lead from one screen to the next as a player's taps would, and a
// screen left alone too long (or, rarely, at random) is swapped for another one, a random level
// for the flight screen, so the run goes level after level and through the shop and inventory.
// The save file lives in a scratch folder, topped up with points and boxes now and then so the
// shop can sell and the boxes can be opened.
//
//   velkoran_soak [--frames N] [--seed S] [--max-entities N] [--report-every N] [--mix]
//
// --mix runs the mixer every frame as the desktop does (slow under the sanitizers).
//
// It prints the screens visited, the largest entity counts (in all and by kind) and the resident
// memory at the start and the end. Exit status 1 when the entities exceed --max-entities (a
// leak of entities), 0 otherwise; sanitizers report errors and leaks themselves.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "app/session.h"
#include "core/random.h"
#include "game/game.h"
#include "platform/storage.h"

namespace velkoran {
namespace {

namespace fs = std::filesystem;

constexpr double kWidth = kRoomWidth, kHeight = kRoomHeight;

long resident_kib() {
    long pages_total = 0, pages_resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
        std::fclose(f);
    }
    return pages_resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct Rand {  // the driver's own source, apart from the game's
    std::uint64_t s;
    std::uint64_t next() {
        s += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    bool one_in(int n) { return next() % static_cast<std::uint64_t>(n) == 0; }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    double real(double hi) { return static_cast<double>(next() >> 11) * 0x1.0p-53 * hi; }
};

struct Options {
    std::int64_t frames = 1'000'000;
    std::uint64_t seed = 1;
    int max_entities = 5000;
    std::int64_t report_every = 0;
    bool mix = false;
};

// A key or finger held until a frame.
struct Held {
    InputEvent up;
    std::int64_t until;
};

void top_up(SaveFile& save, Rand& r) {
    auto b = save.open();
    b.set_num("M", "Money", 100000 + r.below(900000));
    for (const char* k : {"b_random_qty", "b_ship_qty", "b_blaster_qty", "b_button_qty"})
        b.set_num("Memoria", k, r.below(6));
}

int run(const Options& o) {
    std::string tmpl = (fs::temp_directory_path() / "velkoran-soak-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = tmpl;
    int status = 0;
    {
        FolderStorage storage(folder);
        Rand r{o.seed * 0x2545f4914f6cdd1dull + 1};
        // A game that is ended (its exit) starts again as the player would start it again.
        std::unique_ptr<Session> session;
        int games = 0;
        auto start_game = [&] {
            SessionOptions so;
            so.seed = o.seed + static_cast<std::uint64_t>(games++);
            session = std::make_unique<Session>(so);
            session->world().save.set_error_output(stderr);
            session->world().save.use(&storage);
            // Headless runs keep the sound's bookkeeping only; --mix runs the mixer as the desktop.
            session->world().audio.set_mixing(o.mix);
        };
        start_game();
        top_up(session->world().save, r);
        const auto& screens = game_screens().screens;
        std::vector<Held> held;
        std::vector<InputEvent> events;
        std::int64_t next_finger = 1;
        std::string last_screen;
        std::int64_t screen_since = 0;
        std::map<std::string, std::int64_t> visits, frames_on;
        std::map<std::string, int> peak_kind;
        int peak_total = 0;
        std::int64_t peak_frame = 0;
        std::string peak_where;
        long rss_start = 0, rss_peak = 0;
        const auto t0 = std::chrono::steady_clock::now();

        std::int64_t f = 1;
        for (; f <= o.frames; ++f) {
            if (session->world().ended()) {
                start_game();
                held.clear();
            }
            World& w = session->world();
            events.clear();
            // Release what is due.
            for (std::size_t i = 0; i < held.size();) {
                if (held[i].until <= f) {
                    events.push_back(held[i].up);
                    held[i] = held.back();
                    held.pop_back();
                } else {
                    ++i;
                }
            }
            // A tap anywhere, now and then a held touch (the lane regions act on holds).
            if (r.one_in(12) || (w.screen() != "n1" && r.one_in(6))) {
                InputEvent e;
                e.type = InputEvent::Type::TouchDown;
                e.finger = next_finger++;
                e.x = r.real(kWidth);
                e.y = r.real(kHeight);
                events.push_back(e);
                e.type = InputEvent::Type::TouchUp;
                held.push_back({e, f + (r.one_in(8) ? 1 + r.below(90) : 1)});
            }
            // A key pressed and held a while; Enter (a restart of the game) rarely.
            if (r.one_in(25)) {
                const Key k = static_cast<Key>(r.below(kKeyCount));
                if (k != Key::Enter || r.one_in(40)) {
                    InputEvent e;
                    e.type = InputEvent::Type::KeyDown;
                    e.key = k;
                    events.push_back(e);
                    e.type = InputEvent::Type::KeyUp;
                    held.push_back({e, f + 1 + r.below(k == Key::P || k == Key::S ? 30 : 120)});
                }
            }
            session->step(events);

            // Where the run is, and the largest counts.
            if (w.screen() != last_screen) {
                last_screen = w.screen();
                screen_since = f;
                ++visits[last_screen];
            }
            ++frames_on[last_screen];
            const int total = w.count<Entity>();
            if (total > peak_total) {
                peak_total = total;
                peak_frame = f;
                peak_where = last_screen + ", vely " + std::to_string(w.state.vely) + ", pausa " +
                             std::to_string(w.state.pausa) + ", ganador " +
                             std::to_string(w.state.ganador) + ", vivo " +
                             std::to_string(w.state.vivo);
            }
            if (f % 64 == 0 || total == peak_total) {
                std::map<std::string, int> now;
                for (Entity* e : w.all<Entity>()) ++now[std::string(e->kind())];
                for (const auto& [kind, n] : now)
                    if (n > peak_kind[kind]) peak_kind[kind] = n;
            }
            if (total > o.max_entities) {
                std::fprintf(stderr, "frame %lld: %d entities on %s, over the bound of %d\n",
                             static_cast<long long>(f), total, last_screen.c_str(), o.max_entities);
                status = 1;
                break;
            }
            // A screen left alone too long, or rarely at random: go elsewhere.
            if (f - screen_since > 9000 || r.one_in(4000)) {
                const std::string& to =
                    screens[static_cast<std::size_t>(r.below(static_cast<int>(screens.size())))]
                        .name;
                if (to == "n1") w.state.nivel = 1 + r.below(20);
                if (r.one_in(4)) top_up(w.save, r);
                w.goto_screen(to);
                screen_since = f;
            }
            if (f == std::min<std::int64_t>(o.frames, 10000)) rss_start = resident_kib();
            if (f % 4096 == 0) rss_peak = std::max(rss_peak, resident_kib());
            if (o.report_every > 0 && f % o.report_every == 0)
                std::printf("frame %lld: %s, %d entities, %ld KiB resident\n",
                            static_cast<long long>(f), last_screen.c_str(), total, resident_kib());
        }
        World& w = session->world();
        const long rss_end = resident_kib();
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        std::printf("soak: %lld frames in %.1f s, seed %llu, %d game(s)\n",
                    static_cast<long long>(f - 1), secs, static_cast<unsigned long long>(o.seed),
                    games);
        std::printf("screens (entries, frames):");
        for (const auto& [name, n] : visits)
            std::printf(" %s %lld/%lld", name.c_str(), static_cast<long long>(n),
                        static_cast<long long>(frames_on[name]));
        std::printf("\nlargest entity count: %d (frame %lld: %s)\nlargest by kind:", peak_total,
                    static_cast<long long>(peak_frame), peak_where.c_str());
        for (const auto& [kind, n] : peak_kind) std::printf(" %s %d", kind.c_str(), n);
        std::printf("\nresident memory: %ld KiB at frame %lld, %ld KiB at the end (peak %ld)\n",
                    rss_start, static_cast<long long>(std::min<std::int64_t>(o.frames, 10000)),
                    rss_end, std::max(rss_peak, rss_end));
        if (w.save.unsaved()) {
            std::fprintf(stderr, "soak: the save file has writes it could not store: %s\n",
                         w.save.last_error().c_str());
            status = 1;
        }
    }
    fs::remove_all(folder);
    return status;
}

}  // namespace
}  // namespace velkoran

int main(int argc, char** argv) {
    velkoran::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--mix") {
            o.mix = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr,
                         "usage: velkoran_soak [--frames N] [--seed S] "
                         "[--max-entities N] [--report-every N]\n");
            return 2;
        }
        const char* v = argv[++i];
        if (a == "--frames") {
            o.frames = std::atoll(v);
        } else if (a == "--seed") {
            o.seed = std::strtoull(v, nullptr, 10);
        } else if (a == "--max-entities") {
            o.max_entities = std::atoi(v);
        } else if (a == "--report-every") {
            o.report_every = std::atoll(v);
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (o.frames < 1) {
        std::fprintf(stderr, "--frames must be at least 1\n");
        return 2;
    }
    return velkoran::run(o);
}
