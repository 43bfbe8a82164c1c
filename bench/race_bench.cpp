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
#include "tests/support/race_flight.h"

namespace velkoran {
namespace {

// The flight's tape, as kept at its finish and shared a second later.
const RunRecord& flown(int level) {
    static std::map<int, RunRecord> runs;
    if (auto it = runs.find(level); it != runs.end()) return it->second;
    MemoryStorage storage;
    Session s(flight_options(level), no_ads());
    race_on(s, storage);
    std::string err;
    const auto script = InputScript::parse(weave_pilot(20000), &err);
    fly_past_finish(s, *script);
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
