#pragma once
// The player's files beside the save: "Memoria", records.ini, and every other file a part of
// the game keeps for the player (a kept best run, say), which that part names here once. "Borrar"
// erases them all together, and its undo writes each back whole, as it stood before the erase.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage.h"

namespace velkoran {

class SaveFile;
class Records;

class PlayerFiles {
  public:
    // Where the files live; null keeps the others in memory only (nothing to snapshot).
    void use(Storage* storage) { storage_ = storage; }
    // Another file of the player's, by its plain name: erased with the progress, brought back
    // by the undo. Adding a name twice is adding it once.
    void add(const std::string& name);
    const std::vector<std::string>& others() const { return others_; }

    // Everything as it stood before an erase.
    struct Snapshot {
        std::string save;                    // "Memoria", whole
        std::optional<std::string> records;  // records.ini; none when there was none
        std::vector<std::pair<std::string, std::optional<std::string>>> others;
    };

    // Erases the progress in one block of the save file (its own erase, exactly), then the
    // records and the other files; returns what stood before.
    Snapshot erase(SaveFile& save, Records& records);
    // Writes back the save file in one block, then the records and the other files as they
    // stood (one that was not there is removed again). False when any could not be stored.
    bool restore(SaveFile& save, Records& records, const Snapshot& snapshot);

  private:
    Storage* storage_ = nullptr;
    std::vector<std::string> others_;
};

}  // namespace velkoran
