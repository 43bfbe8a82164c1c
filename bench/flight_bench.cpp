// One frame of flight logic, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/session.h"

namespace velkoran {
namespace {

std::unique_ptr<Session> level_in_play(int level, bool mixing) {
    auto s = std::make_unique<Session>(
        SessionOptions{.screen = "n1", .level = level, .seed = 7, .invincible = true});
    s->world().audio.set_mixing(mixing);
    s->run_until(600);  // into the thick of the level
    return s;
}

void run_frames(benchmark::State& state, int level, bool mixing) {
    auto session = level_in_play(level, mixing);
    for (auto _ : state) {
        session->step();
        const auto& st = session->world().state;
        // Keep measuring a level that is still in play, not the end panel after it.
        if (session->world().frame() > 9000 || st.ganador == 1 || st.vivo == 0) {
            state.PauseTiming();
            session = level_in_play(level, mixing);
            state.ResumeTiming();
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FlightFrame(benchmark::State& state) {
    run_frames(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_FlightFrame)->Arg(1)->Arg(20);

// The same frame with the mixer on, as the desktop runs it.
void BM_FlightFrameWithMixing(benchmark::State& state) {
    run_frames(state, 20, true);
}
BENCHMARK(BM_FlightFrameWithMixing);

}  // namespace
}  // namespace velkoran
