// Racing your best: what a kept run costs when its level starts (the headless replay that the
// ghost is drawn from), and how small a shared link is per level. The run is a weave between
// the lanes with bursts of speed, flown invincible to the finish and its end panel.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "app/race.h"
#include "app/session.h"
#include "app/share_link.h"
#include "core/world.h"

namespace velkoran {
namespace {

std::string weave() {
    std::string s;
    for (int f = 20; f < 20000; f += 40) {
        const char* key = (f / 40) % 2 ? "left" : "right";
        s += std::to_string(f) + " press " + key + "\n" + std::to_string(f + 3) + " release " +
             key + "\n";
        if (f % 280 == 20)
            s += std::to_string(f + 10) + " press up\n" + std::to_string(f + 12) + " release up\n";
    }
    return s;
}

// The flight's tape, as kept at its finish and shared a second later.
const RunRecord& flown(int level) {
    static std::map<int, RunRecord> runs;
    if (auto it = runs.find(level); it != runs.end()) return it->second;
    MemoryStorage storage;
    SessionOptions so;
    so.level = level;
    so.invincible = true;
    so.mixing = false;
    AdSettings ads;
    ads.enabled = false;
    Session s(so, ads);
    s.world().save.use(&storage);
    s.world().records.use(&storage);
    s.enable_race(&storage, true);
    std::string err;
    const auto script = InputScript::parse(weave(), &err);
    std::int64_t done = 0;
    while (s.world().frame() < 20000 && (done == 0 || s.world().frame() < done + 60)) {
        s.step_script(&*script);
        if (done == 0 && s.world().state.ganador == 1) done = s.world().frame();
    }
    return runs[level] = *s.race()->current_run();
}

// The ghost made at a level's start: the kept run replayed headless to its finish, its ship's
// place read every frame.
void BM_GhostFromKeptRun(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const RunRecord& run = flown(level);
    RunRecord kept = run;
    kept.last_frame = run.finish_frame;
    for (auto _ : state) {
        GhostPathMaker maker(level, Art::Ship1001);
        replay_run(kept, [&maker](World& w) { maker.after_frame(w); });
        benchmark::DoNotOptimize(maker.take());
    }
    state.counters["frames"] = static_cast<double>(run.finish_frame);
    state.counters["link_bytes"] = static_cast<double>(pack_run(run).size());
    state.counters["text_bytes"] = static_cast<double>(run_text(run).size());
}
BENCHMARK(BM_GhostFromKeptRun)->Arg(1)->Arg(7)->Arg(14)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkoran
