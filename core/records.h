#pragma once
// records.ini: the player's own records, in a small file of its own beside the save file (never
// in "Memoria", whose keys are the game's rules). It holds each level's best finishing time, and
// whatever else a part of the game keeps there under a section of its own; every store keeps
// the sections it does not know. On the web it is its own storage item.
//
//   [best_time]
//   1 = 34.1
//   7 = 48.566666666666
//
// Like the save file, every store replaces the file whole and atomically, holding the save
// folder's lock from a fresh read to the store, so two copies of the game never lose each
// other's records; a finish that cannot be stored is kept in memory and stored with the next
// one. A missing or damaged file only means no records: a line that is not ours is left out.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage.h"

namespace velkoran {

class Records {
  public:
    static constexpr const char* kName = "records.ini";
    static constexpr const char* kBestTime = "best_time";  // section: level number = seconds

    Records() = default;
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // Where the file lives; null keeps the records in memory (tests, no save area).
    void use(Storage* storage);
    // Where failures are said (once a streak); null says nothing.
    void set_error_output(std::FILE* out) { errors_ = out; }
    // Told of every failure to store, with the reason (the trace's save_error).
    void set_error_listener(std::function<void(const std::string&)> f) { on_error_ = std::move(f); }

    // The best finishing time of a level in seconds; none when it was never finished.
    std::optional<double> best_time(int level);
    // Whether any level has ever been finished.
    bool any_finished();

    struct Finish {
        bool new_best = false;           // this time is the level's best now (a first finish too)
        std::optional<double> previous;  // the best before it, if there was one
        double best = 0;                 // the level's best after this finish
    };
    // A finish of `level` in `seconds`: stored when it beats the best (by more than the
    // tolerance of the game's clock) or is the first.
    Finish record_finish(int level, double seconds);

    // A value another part of the game keeps in the file, in a section of its own.
    std::optional<std::string> value(std::string_view section, std::string_view key);
    void set_value(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as it stands (none when there is none); for "Borrar" and its undo.
    std::optional<std::string> snapshot();
    // Writes back a snapshot whole, or removes the file when the snapshot was none.
    bool restore(const std::optional<std::string>& text);
    // Every record gone: the file is removed.
    bool erase() { return restore(std::nullopt); }

    const std::string& last_error() const { return last_error_; }
    // Changes made in memory that could not be stored yet.
    bool unsaved() const { return !pending_.empty(); }
    // The program's end: stores what a busy lock held back, waiting for the lock as the save
    // file's held-back blocks do (SaveFile::finish_stores).
    void finish_stores();
    // The text the next store would write.
    std::string to_text() const;

    // The file's text read as records: ours and others' sections, unknown lines left out.
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    static std::vector<Section> parse(std::string_view text);

  private:
    struct Op {
        std::string section, key, value;
        bool keep_least = false;  // a time: stored only if below what stands
    };
    void refresh();
    bool apply(const Op& op);
    const std::string* find(std::string_view section, std::string_view key) const;
    bool change(Op op);
    bool store_text(const std::optional<std::string>& text);
    void fail(const std::string& message);

    Storage* storage_ = nullptr;
    std::vector<Section> sections_;
    std::vector<Op> pending_;  // changes not stored yet, done again over a fresher file
    std::optional<FileStamp> stamp_;
    bool loaded_ = false;
    bool failing_ = false;
    std::string last_error_;
    std::FILE* errors_ = stderr;
    std::function<void(const std::string&)> on_error_;
};

}  // namespace velkoran
