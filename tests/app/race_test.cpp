// Racing your best, end to end through sessions: flights taped and kept, the ghost of the kept
// run where that run was, the ghost leaving every trace and dump as they are, shared runs that
// watch back to exactly their flight's result, and links that are not runs refused in words.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/share_link.h"
#include "core/world.h"
#include "game/flight/dep.h"
#include "game/levels/level_table.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"
#include "game/race/race_overlay.h"
#include "platform/zlib/raw_deflate.h"
#include "support/race_flight.h"
#include "support/temp_folder.h"

namespace velkoran {
namespace {

// Pilots as the tests fly them: none at all, a weave between the lanes with bursts of speed,
// and taps on the lanes' halves.
std::string taps() {
    std::string s;
    for (int f = 30; f < 12000; f += 55)
        s += std::to_string(f) + ((f / 55) % 2 ? " tap 90 500\n" : " tap 400 500\n");
    return s;
}
const std::map<std::string, std::string>& pilots() {
    static const std::map<std::string, std::string> p = {
        {"idle", ""}, {"weave", weave_pilot(12000)}, {"taps", taps()}};
    return p;
}

const Dep& director(World& w) {
    const Dep* d = w.first<Dep>();
    EXPECT_TRUE(d);
    return *d;
}

// Flies `level` with a pilot to its finish and a second past it.
struct Flight {
    std::optional<RunRecord> run;  // the tape as Share would send it
    double time = 0;
    int diamonds = 0;
    double puntos = 0;
    std::vector<double> ship_x;  // by the run clock's frames
};
Flight fly(Session& s, const std::string& pilot) {
    std::string err;
    const auto script = InputScript::parse(pilot, &err);
    EXPECT_TRUE(script) << err;
    Flight out;
    const std::int64_t finished_at = fly_past_finish(s, *script, [&out](World& w) {
        const auto c = static_cast<std::size_t>(std::lround(director(w).contador * 60));
        if (const Ship* ship = w.first<Ship>(); ship && out.ship_x.size() <= c)
            out.ship_x.resize(c + 1, ship->x);
    });
    EXPECT_NE(finished_at, 0) << "the flight never finished";
    World& w = s.world();
    out.time = director(w).contador;
    out.puntos = w.state.puntos;
    out.diamonds = static_cast<int>(
        w.save.open().num("Diamantes", level_constants(director(w).level)->key, 0));
    if (s.race()) out.run = s.race()->current_run();
    return out;
}

Flight fly_with_race(int level, const std::string& pilot, Storage& storage) {
    Session s(flight_options(level), no_ads());
    race_on(s, storage);
    return fly(s, pilot);
}

std::string kept(MemoryStorage& m, int level) {
    const auto it = m.files.find(best_run_name(level));
    return it == m.files.end() ? std::string() : it->second;
}

TEST(Race, KeepsABestRunAndNotASlowerOne) {
    MemoryStorage storage;
    const Flight fast = fly_with_race(1, pilots().at("weave"), storage);
    const std::string first = kept(storage, 1);
    ASSERT_FALSE(first.empty()) << "a first finish is the best so far";
    std::string err;
    const auto run = read_run_text(first, &err);
    ASSERT_TRUE(run) << err;
    EXPECT_EQ(run->time, fast.time);
    EXPECT_TRUE(run_checks_out(*run, &err)) << err;

    const Flight slow = fly_with_race(1, pilots().at("idle"), storage);
    ASSERT_GT(slow.time, fast.time);
    EXPECT_EQ(kept(storage, 1), first) << "a slower finish keeps the old run";
    EXPECT_TRUE(kept(storage, 2).empty());

    // "Borrar" erases the kept runs with the progress, and its undo brings them back.
    Session s(flight_options(1), no_ads());
    World& w = s.world();
    race_on(s, storage);
    const PlayerFiles::Snapshot before = w.player_files.erase(w.save, w.records);
    EXPECT_TRUE(kept(storage, 1).empty());
    ASSERT_TRUE(w.player_files.restore(w.save, w.records, before));
    EXPECT_EQ(kept(storage, 1), first);
}

// The ghost stands where the kept run's ship stood at the same moment: flown again with the
// same input it sits exactly on the live ship, and beside an idle run it holds the kept lanes.
TEST(Race, TheGhostHoldsTheKeptRunsLaneAndDistance) {
    MemoryStorage storage;
    const Flight best = fly_with_race(1, pilots().at("weave"), storage);
    for (const char* pilot : {"weave", "idle"}) {
        Session s(flight_options(1), no_ads());
        s.world().save.use(&storage);
        s.world().records.use(&storage);
        s.enable_race(&storage, true);
        std::string err;
        const auto script = InputScript::parse(pilots().at(pilot), &err);
        World& w = s.world();
        s.step_script(&*script);
        ASSERT_TRUE(s.race()->ghost()) << "the kept run's ghost is ready from the first frame";
        int ahead = 0;
        for (int f = 0; f < 1500; ++f) {
            s.step_script(&*script);
            const auto place = ghost_place(w, *s.race()->ghost());
            ASSERT_TRUE(place);
            const auto c = static_cast<std::size_t>(std::lround(director(w).contador * 60));
            ASSERT_LT(c, best.ship_x.size());
            EXPECT_EQ(place->x, static_cast<float>(best.ship_x[c])) << pilot << " frame " << f;
            if (std::string(pilot) == "weave") {
                EXPECT_EQ(place->x, static_cast<float>(w.first<Ship>()->x)) << f;
                EXPECT_FLOAT_EQ(place->y, kShipRow) << f;
            }
            if (place->y < kShipRow) ++ahead;
        }
        // The weave speeds up: ahead of the idle flight for most of it.
        if (std::string(pilot) == "idle") {
            EXPECT_GT(ahead, 1000);
        }
    }
}

// The ghost is drawing only: the same flight with its ghost drawn and without gives the very
// same trace and dump; the pause menu's switch turns it off and is remembered.
TEST(Race, AGhostChangesNoTraceOrDump) {
    MemoryStorage storage;
    fly_with_race(3, pilots().at("weave"), storage);
    ASSERT_FALSE(kept(storage, 3).empty());
    std::string err;
    // A pause with a tap on the ghost switch and another, then the run goes on.
    const std::string pilot =
        "200 tap 420 60\n230 tap 40 120\n260 tap 40 120\n290 tap 420 60\n" + pilots().at("taps");
    std::vector<std::string> traces, dumps;
    bool drawn = false;
    for (const bool race : {true, false}) {
        MemoryStorage own = storage;
        Session s(flight_options(3), no_ads());
        s.world().save.use(&own);
        s.world().records.use(&own);
        if (race) s.enable_race(&own, true);
        s.record_trace();
        const auto script = InputScript::parse(pilot, &err);
        ASSERT_TRUE(script) << err;
        while (s.world().frame() < 2400) {
            s.step_script(&*script);
            for (const DrawCmd& c : s.world().draw_list().cmds)
                if (const auto* sp = std::get_if<SpriteCmd>(&c); sp && sp->alpha == 0.35f)
                    drawn = true;
            if (race && s.world().frame() == 240) {
                EXPECT_FALSE(s.race()->ghost_on());
            }
            if (race && s.world().frame() == 270) {
                EXPECT_TRUE(s.race()->ghost_on());
            }
        }
        std::string trace;
        for (const auto& line : s.trace().lines()) trace += line + "\n";
        traces.push_back(trace);
        dumps.push_back(s.world().dump_json());
        if (race) {
            EXPECT_EQ(s.world().records.value("ghost", "shown"), "1") << "the switch remembered";
        }
    }
    EXPECT_TRUE(drawn) << "the ghost was on the field";
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_EQ(dumps[0], dumps[1]);
}

// A shared run, packed into a link and watched, earns what its flight earned.
TEST(Race, AWatchedRunReachesItsFlightsTimeAndDiamonds) {
    for (const int level : {1, 7, 14, 20}) {
        for (const auto& [name, pilot] : pilots()) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + name);
            MemoryStorage storage;
            const Flight flight = fly_with_race(level, pilot, storage);
            ASSERT_TRUE(flight.run);
            std::string why;
            const auto run = unpack_run("http://x.test/?watch=" + pack_run(*flight.run), &why);
            ASSERT_TRUE(run) << why;
            ASSERT_TRUE(run_checks_out(*run, &why)) << why;
            Session watch(flight_options(run->level, false), no_ads());
            watch.watch(*run);
            World& w = watch.world();
            while (w.frame() <= run->last_frame) watch.step();
            EXPECT_EQ(w.state.ganador, 1);
            EXPECT_EQ(director(w).contador, flight.time);
            EXPECT_EQ(w.state.puntos, flight.puntos);
            EXPECT_EQ(w.save.open().num("Diamantes", level_constants(level)->key, 0),
                      flight.diamonds);
            if (level == 20 && name == "weave") {
                EXPECT_LT(pack_run(*flight.run).size(), 1000u) << "a level-20 link stays small";
            }
        }
    }
}

// Share hands on the run as flown up to the tap, which is no part of it, and it checks out,
// a pause from outside the game (a hidden page) and all.
TEST(Race, SharesTheRunAsFlownUpToTheTap) {
    MemoryStorage storage;
    Session s(flight_options(1), no_ads());
    s.world().save.use(&storage);
    s.world().records.use(&storage);
    s.enable_race(&storage, true);
    std::optional<RunRecord> shared;
    s.race()->on_share = [&shared](const RunRecord& run) {
        shared = run;
        return std::string("Link copied");
    };
    std::string err;
    const auto script = InputScript::parse(pilots().at("weave"), &err);
    // The page hidden for a while mid-flight: the pause it makes is taped too.
    while (s.world().frame() < 200) s.step_script(&*script);
    s.focus_lost();
    ASSERT_EQ(s.world().state.pausa, 1);
    for (int i = 0; i < 30; ++i) s.step();
    InputEvent resume;
    resume.type = InputEvent::Type::TouchDown;
    resume.x = 420;
    resume.y = 60;
    s.step({resume});
    resume.type = InputEvent::Type::TouchUp;
    s.step({resume});
    ASSERT_EQ(s.world().state.pausa, 0);
    while (s.world().state.ganador == 0) s.step_script(&*script);
    for (int i = 0; i < 30; ++i) s.step();
    InputEvent tap;
    tap.type = InputEvent::Type::TouchDown;
    tap.x = (kShareArea.left + kShareArea.right) / 2;
    tap.y = (kShareArea.top + kShareArea.bottom) / 2;
    const std::int64_t tap_frame = s.world().frame() + 1;
    s.step({tap});
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->last_frame, tap_frame - 1);
    EXPECT_EQ(shared->script.find(std::to_string(tap_frame) + " touch-down"), std::string::npos);
    const auto back = read_run_text(run_text(*shared), &err);
    ASSERT_TRUE(back) << err;
    EXPECT_TRUE(run_checks_out(*back, &err)) << err;
}

TEST(Race, RefusesLinksThatAreNoRunWithTheirReason) {
    MemoryStorage storage;
    const Flight flight = fly_with_race(2, pilots().at("weave"), storage);
    ASSERT_TRUE(flight.run);
    const std::string text = run_text(*flight.run);
    const std::string good = pack_run(*flight.run);
    const auto packed_text = [](const std::string& t) { return base64url_encode(deflate_raw(t)); };
    const auto changed = [&text](std::string_view from, std::string_view to) {
        std::string t = text;
        return t.replace(t.find(from), from.size(), to);
    };
    // A better time claimed than the input flies.
    std::string claimed_faster = text;
    const std::size_t time_at = claimed_faster.find(" time ") + 6;
    claimed_faster.replace(time_at, claimed_faster.find('\n', time_at) - time_at, "12.5");
    // The run's input cut before the finish line, its result kept.
    const std::string cut_input = text.substr(0, text.find('\n', text.size() / 3) + 1);
    struct Case {
        const char* what;
        std::string link, message;
    };
    const Case cases[] = {
        {"cut", "?watch=" + good.substr(0, good.size() / 2), "the link's run it is cut short"},
        {"not base64", "?watch=" + good.substr(0, 10) + "*%20" + good.substr(14),
         "the link is not a packed run"},
        {"not deflate", "?watch=" + base64url_encode("plain text"), "the link's run it is cut"},
        {"oversized", "?watch=" + std::string(kMaxLinkChars + 1, 'A'),
         "the link is longer than any run's"},
        {"a bomb", "?watch=" + packed_text(std::string(kMaxRunBytes + 1, '#')),
         "the link's run it unpacks to more than a run can hold"},
        {"wrong version",
         "?watch=" + packed_text(changed("play " + std::to_string(kPlayVersion), "play 99")),
         "the run was flown with play version 99 and this game plays version " +
             std::to_string(kPlayVersion)},
        {"empty", "?watch=", "the link holds no run"},
        {"tampered", "?watch=" + packed_text(claimed_faster),
         "the run does not fly to the result it claims: it was changed"},
        {"cut input", "?watch=" + packed_text(cut_input), "the run does not reach the finish line"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto run = unpack_run(c.link, &why);
        if (run && !run_checks_out(*run, &why)) run.reset();
        EXPECT_FALSE(run) << c.what;
        EXPECT_EQ(why.substr(0, std::string(c.message).size()), c.message) << c.what;
    }
}

// The program's --watch: a kept run or a link plays back, and the watcher's save folder is
// byte for byte what it was; a bad link is refused with its reason and no frame run.
TEST(Race, WatchingFromTheCommandLineWritesNothing) {
    TempFolder tmp("velkoran-watch");
    const std::string save = tmp.file("save");
    const auto run = [&](const std::string& args, std::string* out = nullptr) {
        const std::string cmd = std::string(VELKORAN_BINARY) + " --headless --save-dir " + save +
                                " " + args + " >" + tmp.file("out") + " 2>&1";
        const int raw = std::system(cmd.c_str());
        std::ifstream in(tmp.file("out"));
        if (out) out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    {
        std::ofstream pilot(tmp.file("pilot.txt"));
        pilot << pilots().at("weave");
    }
    std::string out;
    ASSERT_EQ(run("--level 1 --invincible --frames 5000 --input " + tmp.file("pilot.txt"), &out), 0)
        << out;
    const std::string kept_file = save + "/" + best_run_name(1);
    ASSERT_TRUE(std::filesystem::exists(kept_file));
    std::string why;
    const auto kept_run = run_to_watch(kept_file, &why);
    ASSERT_TRUE(kept_run) << why;
    {
        std::ofstream link(tmp.file("link.txt"));
        link << run_link(*kept_run, "https://x.test/velkoran/index.html?level=3") << "\n";
    }
    const auto snapshot = [&save] {
        std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
        for (const auto& e : std::filesystem::directory_iterator(save)) {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().filename().string()] = {
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                e.last_write_time()};
        }
        return files;
    };
    const auto before = snapshot();
    for (const std::string& what : {kept_file, tmp.file("link.txt")}) {
        ASSERT_EQ(run("--watch " + what + " --dump " + tmp.file("d.json"), &out), 0) << out;
        std::ifstream in(tmp.file("d.json"));
        const std::string dump((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_NE(dump.find("\"ganador\":1"), std::string::npos) << what;
    }
    EXPECT_EQ(snapshot(), before);

    EXPECT_EQ(run("--watch '?watch=not*base64'", &out), 2);
    EXPECT_NE(out.find("cannot watch this run: the link is not a packed run"), std::string::npos)
        << out;
    EXPECT_EQ(run("--watch " + kept_file + " --level 2", &out), 2);
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace velkoran
