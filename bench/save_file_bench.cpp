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

// A save that other programs filled with keys of their own: `keys` lines of `key=value` in a
// section of theirs, after the game's progress (100k keys make about 1 MiB).
struct CrowdedFolder {
    TempFolder folder;
    FolderStorage storage{folder.path()};
    explicit CrowdedFolder(int keys) {
        std::string text = "[M]\nMoney = 1000000000\n\n[Memoria]\nb_ship_qty = 1\n\n[mods]\n";
        for (int i = 0; i < keys; ++i) text += "k" + std::to_string(i) + "=v\n";
        folder.write("Memoria", text);
    }
};

// The start: the first block of a program reads the whole file.
void BM_SaveStartWithKeys(benchmark::State& state) {
    CrowdedFolder f(static_cast<int>(state.range(0)));
    double sum = 0;
    for (auto _ : state) {
        SaveFile save;
        save.use(&f.storage);
        sum += save.open().num("M", "Money", 0);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SaveStartWithKeys)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A purchase on that file: lock, fresh look, the text written, flushed and renamed. Every
// store of the same copy finds the file as it left it, so it is not read again.
void BM_SaveStoreWithKeys(benchmark::State& state) {
    CrowdedFolder f(static_cast<int>(state.range(0)));
    SaveFile save;
    save.use(&f.storage);
    save.open().num("M", "Money", 0);
    for (auto _ : state) {
        auto b = save.update();
        if (b.at_least("M", "Money", 2500)) {
            b.add_num("M", "Money", -2500);
            b.add_num("Memoria", "b_random_qty", 1);
        }
        b.close();
        benchmark::DoNotOptimize(save.open().num("Memoria", "b_random_qty", 0));
    }
}
BENCHMARK(BM_SaveStoreWithKeys)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoran
