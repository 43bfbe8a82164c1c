// One frame of the inventory screen: its 22 entities each open the save file, read one key and
// close it, every frame. Logic only: the world's frame with its draw list, nothing rasterised.
#include <benchmark/benchmark.h>

#include <string>

#include "app/session.h"
#include "game/economy/inventario.h"
#include "tests/support/temp_folder.h"

namespace velkoran {
namespace {

// The inventory over a save file in a real folder, as the desktop game has it, with every skin
// owned so each slot draws its skin (and its selection frame) rather than the lock.
struct InventoryRun {
    TempFolder folder;
    FolderStorage storage{folder.path()};
    Session s{SessionOptions{.screen = "inventario1"}};
    InventoryRun() {
        s.world().save.use(&storage);
        {
            auto b = s.world().save.open();
            for (int serie = 1000; serie <= 4000; serie += 1000)
                for (int i = 1; i <= 10; ++i) b.set_text("Memoria", std::to_string(serie + i), "1");
            b.set_num("Memoria", "selected_ship", 1003);
        }
        s.step();
        s.step();
    }
};

void BM_InventoryFrame(benchmark::State& state) {
    InventoryRun run;
    if (run.s.world().count<Inventario>() != 22) state.SkipWithError("not the inventory");
    for (auto _ : state) run.s.step();
}
BENCHMARK(BM_InventoryFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoran
