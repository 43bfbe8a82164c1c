// Making one skin's frames, as a renderer does the first time the skin is drawn (the
// inventory draws all forty on its first frame). Scale 2 is a common phone; 4 the largest.
#include <benchmark/benchmark.h>

#include "assets/art/art.h"

namespace velkoran {
namespace {

void make_skin(benchmark::State& state, Art art) {
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(generate_sprite(art, scale));
}

BENCHMARK_CAPTURE(make_skin, ship_1001, Art::Ship1001)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(make_skin, ship_1005, Art::Ship1005)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(make_skin, shot_2009, Art::DisparoNave2009)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(make_skin, accel_3004, Art::BotonAcelerar3004)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(make_skin, fire_4005, Art::BotonDisparo4005)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

// All 36 new skins one after the other.
void make_all_skins(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int a = static_cast<int>(Art::Ship1002); a <= static_cast<int>(Art::BotonDisparo4010);
             ++a) {
            benchmark::DoNotOptimize(generate_sprite(static_cast<Art>(a), scale));
        }
    }
}
BENCHMARK(make_all_skins)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkoran
