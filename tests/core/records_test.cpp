// records.ini and the player's files beside the save: best times that only go down, a file
// that keeps what is not ours, failures to store, and an erase that can be undone whole.
#include "core/records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/player_files.h"
#include "core/save_file.h"
#include "tests/support/temp_folder.h"

namespace velkoran {
namespace {

TEST(Records, ABestTimeOnlyEverGoesDown) {
    struct Step {
        double seconds;
        bool new_best;
        std::optional<double> previous;
        double best;
    };
    // One level's finishes in turn: the first sets the best, a slower one or one within the
    // clock's tolerance leaves it, a faster one beats it.
    const std::vector<Step> steps{
        {34.1, true, std::nullopt, 34.1}, {40.0, false, 34.1, 34.1},    {31.25, true, 34.1, 31.25},
        {31.250001, false, 31.25, 31.25}, {31.25, false, 31.25, 31.25}, {12.5, true, 31.25, 12.5},
    };
    TempFolder dir;
    FolderStorage storage(dir.path());
    Records r;
    r.use(&storage);
    EXPECT_FALSE(r.any_finished());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.seconds);
        const Records::Finish f = r.record_finish(7, s.seconds);
        EXPECT_EQ(f.new_best, s.new_best);
        EXPECT_EQ(f.previous, s.previous);
        EXPECT_DOUBLE_EQ(f.best, s.best);
        EXPECT_EQ(r.best_time(7), s.best);
    }
    EXPECT_TRUE(r.any_finished());
    EXPECT_EQ(r.best_time(8), std::nullopt);
    // Another copy of the game (or the next start) reads the same from the file.
    Records again;
    again.use(&storage);
    EXPECT_EQ(again.best_time(7), 12.5);
    EXPECT_EQ(dir.read(Records::kName), "[best_time]\n7 = 12.5\n");
}

TEST(Records, TheFileKeepsWhatIsNotOursAndIgnoresWhatIsNoTime) {
    TempFolder dir;
    dir.write(Records::kName,
              "\xEF\xBB\xBF; written by hand\n[ghost]\nshown = 1\n[best_time]\n1 = 20.5\n2 = abc\n"
              "3 = -4\n4 = inf\n5 = 0\nnot a line\n[broken\n6 = 9\n");
    FolderStorage storage(dir.path());
    Records r;
    r.use(&storage);
    EXPECT_EQ(r.best_time(1), 20.5);
    for (int level : {2, 3, 4, 5, 6}) EXPECT_EQ(r.best_time(level), std::nullopt) << level;
    EXPECT_EQ(r.value("ghost", "shown"), "1");
    r.record_finish(2, 33);
    r.set_value("ghost", "level", "7\nnot=a key");
    // Another copy's section and ours, each kept; the junk that was never a time stays too.
    Records fresh;
    fresh.use(&storage);
    EXPECT_EQ(fresh.value("ghost", "shown"), "1");
    EXPECT_EQ(fresh.value("ghost", "level"), "7 not=a key");
    EXPECT_EQ(fresh.best_time(1), 20.5);
    EXPECT_EQ(fresh.best_time(2), 33);
}

TEST(Records, AFinishThatCannotBeStoredIsKeptAndStoredWithTheNext) {
    MemoryStorage storage;
    Records r;
    std::vector<std::string> errors;
    r.set_error_output(nullptr);
    r.set_error_listener([&](const std::string& m) { errors.push_back(m); });
    r.use(&storage);
    storage.fail_writes = true;
    EXPECT_TRUE(r.record_finish(3, 50).new_best);
    EXPECT_TRUE(r.record_finish(4, 60).new_best);
    EXPECT_TRUE(r.unsaved());
    EXPECT_EQ(errors.size(), 1u) << "said once a streak";
    EXPECT_EQ(r.best_time(3), 50) << "the time holds in play";
    storage.fail_writes = false;
    r.record_finish(5, 70);
    EXPECT_FALSE(r.unsaved());
    EXPECT_EQ(storage.files[Records::kName], "[best_time]\n3 = 50\n4 = 60\n5 = 70\n");
}

TEST(Records, TheSaveFolderBusyKeepsTheFinishForLater) {
    MemoryStorage storage;
    Records r;
    r.set_error_output(nullptr);
    r.use(&storage);
    storage.lock_busy = true;
    r.record_finish(1, 40);
    EXPECT_TRUE(r.unsaved());
    EXPECT_EQ(storage.files.count(Records::kName), 0u) << "never stored without the lock";
    storage.lock_busy = false;
    r.record_finish(2, 41);
    EXPECT_EQ(storage.files[Records::kName], "[best_time]\n1 = 40\n2 = 41\n");
}

// The player's files as "Borrar" finds them, in a real folder.
struct Files {
    TempFolder dir;
    FolderStorage storage{dir.path()};
    SaveFile save;
    Records records;
    PlayerFiles files;
    Files() {
        save.set_error_output(nullptr);
        records.set_error_output(nullptr);
        save.use(&storage);
        records.use(&storage);
        files.use(&storage);
    }
};

TEST(PlayerFiles, AnEraseUndoneBringsBackEveryFileAsItStood) {
    Files f;
    {
        auto b = f.save.update();
        b.set_num("Diamantes", "D3", 2);
        b.set_num("M", "Money", 1234);
        b.set_text("Memoria", "1005", "1");
        b.set_num("Memoria", "selected_ship", 1005);
    }
    f.records.record_finish(3, 41.5);
    f.dir.write("run-3.txt", "a kept run\n");
    f.files.add("run-3.txt");
    f.files.add("run-4.txt");  // named, but never kept
    f.files.add("run-3.txt");
    EXPECT_EQ(f.files.others().size(), 2u);
    const std::string save_before = f.dir.read(SaveFile::kName);
    const std::string records_before = f.dir.read(Records::kName);

    const PlayerFiles::Snapshot snap = f.files.erase(f.save, f.records);
    EXPECT_EQ(snap.save, save_before);
    EXPECT_EQ(f.save.open().num("M", "Money", -1), 0) << "the save's own erase";
    EXPECT_EQ(f.save.open().num("Memoria", "selected_ship", -1), 1005);
    EXPECT_FALSE(std::filesystem::exists(f.dir / Records::kName));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "run-3.txt"));
    EXPECT_FALSE(f.records.any_finished());

    EXPECT_TRUE(f.files.restore(f.save, f.records, snap));
    EXPECT_EQ(f.dir.read(SaveFile::kName), save_before);
    EXPECT_EQ(f.dir.read(Records::kName), records_before);
    EXPECT_EQ(f.dir.read("run-3.txt"), "a kept run\n");
    EXPECT_FALSE(std::filesystem::exists(f.dir / "run-4.txt"));
    EXPECT_EQ(f.records.best_time(3), 41.5);
    EXPECT_EQ(f.save.open().num("Diamantes", "D3", -1), 2);
}

TEST(PlayerFiles, UndoOnAFreshSaveLeavesNoKeyTheEraseWrote) {
    Files f;
    const PlayerFiles::Snapshot snap = f.files.erase(f.save, f.records);
    EXPECT_EQ(f.save.open().text("Memoria", "1002", "absent"), "0");
    EXPECT_TRUE(f.files.restore(f.save, f.records, snap));
    EXPECT_EQ(f.save.open().text("Memoria", "1002", "absent"), "absent");
    EXPECT_EQ(f.dir.read(SaveFile::kName), "");
    EXPECT_FALSE(std::filesystem::exists(f.dir / Records::kName));
}

TEST(PlayerFiles, AnUndoThatCannotBeStoredSaysSoAndGoesWithTheNextSave) {
    MemoryStorage storage;
    SaveFile save;
    Records records;
    PlayerFiles files;
    save.set_error_output(nullptr);
    records.set_error_output(nullptr);
    save.use(&storage);
    records.use(&storage);
    files.use(&storage);
    save.update().set_num("M", "Money", 900);
    records.record_finish(1, 30);
    const PlayerFiles::Snapshot snap = files.erase(save, records);
    storage.fail_writes = true;
    EXPECT_FALSE(files.restore(save, records, snap));
    EXPECT_EQ(save.open().num("M", "Money", -1), 900) << "play goes on with it";
    storage.fail_writes = false;
    save.update().set_num("M", "Other", 1);
    EXPECT_NE(storage.files[SaveFile::kName].find("Money = 900"), std::string::npos);
}

}  // namespace
}  // namespace velkoran
