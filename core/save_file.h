#pragma once
// The save file "Memoria": the one store of everything that outlives a run. Every access is
// a block: open, reads and writes, close; closing stores the writes. The file on disk stays
// the single store: a change made to it by another program is seen at the next open. Opening
// an unchanged file touches no disk: the storage watches its folder (or, where it cannot,
// compares size, inode and times), because the inventory alone opens it many times a frame.
//
// The file is an ordinary INI file: sections "M", "Diamantes" and "Memoria", `key = value`
// lines. libinih parses it; inih has no writer, so the text is written here.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage.h"

namespace velkoran {

// What the save file tells the trace: every write, and every failure to store.
struct SaveEvent {
    enum class Kind { Write, Error };
    Kind kind = Kind::Write;
    std::string_view section, key;
    bool is_text = false;
    double number = 0;
    std::string_view text;  // the text written, or what went wrong
};

class SaveFile {
  public:
    static constexpr const char* kName = "Memoria";

    class Block {
      public:
        ~Block();
        Block(Block&& other) noexcept : owner_(other.owner_), changed_(other.changed_) {
            other.owner_ = nullptr;
        }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        Block& operator=(Block&&) = delete;

        // The stored number, or def when the key is absent or holds no number.
        double num(std::string_view section, std::string_view key, double def);
        // The stored text, or def when the key is absent.
        std::string text(std::string_view section, std::string_view key, std::string_view def);
        void set_num(std::string_view section, std::string_view key, double value);
        void set_text(std::string_view section, std::string_view key, std::string_view value);

        // The two bulk writes, inside this block.
        void erase_progress();
        void grant_starters();

        // Closes now (the destructor then does nothing).
        void close();

      private:
        friend class SaveFile;
        explicit Block(SaveFile& owner) : owner_(&owner) {}
        SaveFile* owner_;
        bool changed_ = false;
    };

    // Held in memory only until use() gives it a storage.
    SaveFile() = default;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Where the file lives; null keeps it in memory (tests, a program with no save area).
    void use(Storage* storage);
    void set_listener(std::function<void(const SaveEvent&)> listener) {
        listener_ = std::move(listener);
    }
    // Where failures are said (once each); null says nothing.
    void set_error_output(std::FILE* out) { errors_ = out; }

    Block open();
    // Erase progress: in one block, diamonds 0, the four box counts 0, Money 0, and the 40
    // ownership keys in ascending order, each series' first skin "1" and the rest "0". The
    // four selection keys stay.
    void erase_progress();
    // The starter grant: "1" to 1001, 2001, 3001 and 4001.
    void grant_starters();

    // Diagnostics for tests and the report of a failure.
    const std::string& last_error() const { return last_error_; }
    // The name under which a damaged original was kept, empty when none was needed.
    const std::string& backup_name() const { return backup_name_; }
    // Writes made in memory that could not be stored yet; they go with the next store.
    bool unsaved() const { return !pending_.empty(); }
    // The text the next store would write.
    std::string to_text() const;

  private:
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    struct Write {
        std::string section, key, value;
    };

    void refresh();
    void load_text(const std::string& text);
    const std::string* find(std::string_view section, std::string_view key) const;
    // True when the stored value changed.
    bool put(std::string_view section, std::string_view key, std::string value);
    void write(Block& b, std::string_view section, std::string_view key, std::string value,
               const SaveEvent& ev);
    void close(bool changed);
    bool store();
    void fail(const std::string& message);

    Storage* storage_ = nullptr;
    std::vector<Section> sections_;
    std::vector<Write> pending_;  // written since the last successful store
    std::optional<FileStamp> stamp_;
    bool loaded_ = false;
    bool damaged_ = false;     // the file read could not be fully parsed: keep it before a write
    bool unreadable_ = false;  // the file is there but cannot be read: never write over it
    std::string original_;     // the damaged text, kept aside before the first write over it
    std::string read_error_;
    std::string backup_name_;
    std::string last_error_;
    std::string reported_;  // the failure said last; said again only after a success
    std::function<void(const SaveEvent&)> listener_;
    std::FILE* errors_ = stderr;
};

}  // namespace velkoran
