// The save file: a read block of an unchanged file (served from memory after one look at the
// folder's watch) and write blocks with their lock, fresh read and atomic store (temporary
// file, fsync, rename, folder fsync): one that sets a value, and a purchase worked out from
// what is stored.
#include <benchmark/benchmark.h>

#include <string>

#include "core/save_file.h"
#include "tests/support/temp_folder.h"

namespace velkoran {
namespace {

// A save folder with a full file in it, as after an erase of progress and a few runs.
struct BenchFolder {
    TempFolder folder;
    FolderStorage storage{folder.path()};
    SaveFile save;
    BenchFolder() {
        save.use(&storage);
        save.erase_progress();
        auto b = save.open();
        b.set_num("M", "Money", 12345);
        b.set_num("Memoria", "selected_ship", 1004);
    }
};

void BM_SaveReadBlock(benchmark::State& state) {
    BenchFolder f;
    double sum = 0;
    for (auto _ : state) {
        auto b = f.save.open();
        sum += b.num("Memoria", "selected_ship", 0);
        sum += b.num("Memoria", "selected_blaster", 0);
        sum += b.num("Memoria", "b_random_qty", 0);
        sum += b.text("Memoria", "4010", "0").size();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SaveReadBlock)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveWriteBlock(benchmark::State& state) {
    BenchFolder f;
    double money = 0;
    for (auto _ : state) {
        auto b = f.save.open();
        b.set_num("M", "Money", ++money);
    }
}
BENCHMARK(BM_SaveWriteBlock)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The shop's purchase: a block that takes the lock, reads afresh, checks the points, takes the
// price off and adds the box, then stores.
void BM_SavePurchaseBlock(benchmark::State& state) {
    BenchFolder f;
    f.save.open().set_num("M", "Money", 1e12);
    for (auto _ : state) {
        auto b = f.save.update();
        if (b.at_least("M", "Money", 2500)) {
            b.add_num("M", "Money", -2500);
            b.add_num("Memoria", "b_random_qty", 1);
        }
    }
}
BENCHMARK(BM_SavePurchaseBlock)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoran
