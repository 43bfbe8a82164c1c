#include "core/player_files.h"

#include <algorithm>

#include "core/records.h"
#include "core/save_file.h"

namespace velkoran {

void PlayerFiles::add(const std::string& name) {
    if (std::find(others_.begin(), others_.end(), name) == others_.end()) others_.push_back(name);
}

PlayerFiles::Snapshot PlayerFiles::erase(SaveFile& save, Records& records) {
    Snapshot s;
    s.save = save.erase_progress();
    s.records = records.snapshot();
    records.erase();
    if (!storage_) return s;
    for (const std::string& name : others_) {
        std::string text;
        const ReadStatus got = storage_->load(name, text, nullptr);
        // A file that cannot be read is left where it is: the undo could not bring it back.
        if (got == ReadStatus::Unreadable || got == ReadStatus::TooLarge) continue;
        s.others.emplace_back(
            name, got == ReadStatus::Ok ? std::optional<std::string>(text) : std::nullopt);
        if (got == ReadStatus::Ok) storage_->remove(name, nullptr);
    }
    return s;
}

bool PlayerFiles::restore(SaveFile& save, Records& records, const Snapshot& snapshot) {
    save.restore(snapshot.save);
    bool ok = !save.unsaved();
    ok = records.restore(snapshot.records) && ok;
    if (!storage_) return ok;
    for (const auto& [name, text] : snapshot.others) {
        const bool done =
            text ? storage_->replace(name, *text, nullptr) : storage_->remove(name, nullptr);
        ok = done && ok;
    }
    return ok;
}

}  // namespace velkoran
