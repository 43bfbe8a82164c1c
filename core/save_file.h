#pragma once
// The save file "Memoria": the one store of everything that outlives a run. Every access is
// a block: open, reads and writes, close; closing stores the writes. The file on disk stays
// the single store: a change made to it by another program is seen at the next open. Opening
// an unchanged file touches no disk: the storage watches its folder (or, where it cannot,
// compares size, inode and times), because the inventory alone opens it many times a frame.
//
// Two copies of the game may share one save folder (or two browser tabs one storage). A block
// that writes holds the storage's lock from a fresh read to its store, so blocks of the two
// copies follow one another whole; and a write that changes a count or a total says so
// (add_num), so it is worked out from the value stored at that moment, never from a copy an
// entity read earlier. A lock another copy holds is waited for a few ms only: the block's
// writes are then kept as what they did (set to, add) and done again over the stored file at a
// later frame's store; what the player saw done stays done.
//
// The file is an ordinary INI file: sections "M", "Diamantes" and "Memoria", `key = value`
// lines, read here in one pass as configparser reads it. Lines of other programs are written
// back as they were, and no store writes more than the reader takes (1 MiB).
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/storage.h"

namespace velkoran {

// What the save file tells the trace: every write, every store done, and every failure to
// store (once a streak).
struct SaveEvent {
    // HeldBack: a block's writes wait for a busy lock (the trace keeps them safe now).
    enum class Kind { Write, Stored, Error, Restored, HeldBack };
    Kind kind = Kind::Write;
    std::string_view section, key;
    bool is_text = false;
    double number = 0;
    std::string_view text;  // the text written, or what went wrong
};

class SaveFile {
  public:
    static constexpr const char* kName = "Memoria";
    // How much of a file too large to keep is read for the game's own keys.
    static constexpr std::size_t kRecoveryLimit = std::size_t{64} << 20;

    class Block {
      public:
        ~Block();
        Block(Block&& other) noexcept
            : owner_(other.owner_),
              changed_(other.changed_),
              writing_(other.writing_),
              locked_(other.locked_),
              busy_(other.busy_) {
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
        // Adds `delta` to the stored number (def when there is none) and returns the new value.
        // A count taken down never goes below 0.
        double add_num(std::string_view section, std::string_view key, double delta,
                       double def = 0);
        // Whether the stored number (0 when there is none) is at least `least`, as the game
        // compares. The block's later writes depend on it: kept for a later store, they are
        // done only if it still holds then.
        bool at_least(std::string_view section, std::string_view key, double least);

        // The two bulk writes, inside this block.
        void erase_progress();
        void grant_starters();

        // Closes now (the destructor then does nothing).
        void close();
        // Another copy held the lock for the whole wait: what this block read may be behind
        // what is stored, and its writes are stored on a later frame.
        bool busy() const { return busy_; }

      private:
        friend class SaveFile;
        explicit Block(SaveFile& owner) : owner_(&owner) {}
        SaveFile* owner_;
        bool changed_ = false;
        bool writing_ = false;  // it has read afresh under the lock and may write
        bool locked_ = false;   // it holds the storage's lock
        bool busy_ = false;     // the lock was held elsewhere for the whole wait
    };

    // Held in memory only until use() gives it a storage.
    SaveFile();
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Where the file lives; null keeps it in memory (tests, a program with no save area).
    void use(Storage* storage);
    void set_listener(std::function<void(const SaveEvent&)> listener) {
        listener_ = std::move(listener);
    }
    // Where failures are said (once each); null says nothing.
    void set_error_output(std::FILE* out) { errors_ = out; }

    // A block for reading. Its first write that changes anything takes the lock and reads
    // afresh first, so it is meant for writes that set a value outright.
    Block open();
    // A block for writing: it takes the lock and reads afresh at once, so every value it reads
    // is the one stored now. A copy that cannot have the lock within a short time plays on with
    // what it has; the block is then stored with the next store that can be made.
    Block update();
    // Erase progress: in one block, diamonds 0, the four box counts 0, Money 0, and the 40
    // ownership keys in ascending order, each series' first skin "1" and the rest "0". The
    // four selection keys stay. Returns the whole file as it stood just before, read afresh
    // in that same block, so restore() can bring it back.
    std::string erase_progress();
    // Writes a whole file back in one block, every key as the text has it and no other (an
    // erase undone): read afresh under the lock, replaced, stored.
    void restore(const std::string& text);
    // The starter grant: "1" to 1001, 2001, 3001 and 4001.
    void grant_starters();

    // The window's loop: a store's text is made in its block, and written, flushed and renamed
    // on a thread of its own (where the storage allows), so no store makes a frame late. The
    // lock is held until it is on disk, and "saved" is said at the first poll after that.
    void store_in_background(bool on);
    // Once a frame, before anything else: hears of the stores finished in the background, lets
    // go of the lock when none is under way, and every few frames tries again to store the
    // writes a busy lock or a failure held back.
    void poll();
    // Waits for every store under way and hears of it, and stores what a busy lock held back,
    // waiting for the lock up to kEndWaitSeconds (the program's end).
    void finish_stores();
    static constexpr int kEndWaitSeconds = 60;
    static constexpr int kRetryFrames = 15;
    // Polls a busy lock may last before it is said (2 s).
    static constexpr int kBusyPatience = 120;

    // Diagnostics for tests and the report of a failure.
    const std::string& last_error() const { return last_error_; }
    // The name under which a damaged original was kept, empty when none was needed.
    const std::string& backup_name() const { return backup_name_; }
    // Writes made in memory that could not be stored yet; they go with the next store.
    bool unsaved() const { return !pending_.empty(); }
    // The text the next store would write.
    std::string to_text() const;

  private:
    // Keys match without regard to case (ASCII), as configparser reads them.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const noexcept;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const noexcept {
            return std::hash<std::string_view>{}(k);
        }
    };
    struct Entry {
        std::string key, value;
        std::string line;  // the line as it was read, written back while the value stands
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t, KeyHash, KeyEqual> index;
    };
    // What a block did, to be done again over a fresher file.
    struct Op {
        enum class Kind { Set, Add, AtLeast, Replace };
        Kind kind = Kind::Set;
        std::string section, key, value;  // Set: the text written; Replace: the whole file
        double amount = 0;                // Add: the delta (def when absent); AtLeast: the least
        double def = 0;
    };
    struct Pending {
        std::vector<Op> ops;
    };

    struct Writer;
    // Hands a text to the writer, with how many blocks of pending_ it stores.
    void submit(std::string text, std::size_t blocks);
    // Hears of the writer's last store, if it has finished one (waiting for it when `wait`).
    void hear(bool wait);
    void stored(std::size_t blocks);
    void refresh(bool fresh);
    void load_text(const std::string& text);
    // Reads a text; only the game's own keys when `own_only` (a file too large to keep).
    bool parse(std::string_view text, bool own_only);
    Section* section(std::string_view name, bool make);
    // The text to store: the whole file, or, when that would pass the limit, the game's own
    // keys alone (*dropped is then set).
    std::string text_to_store(bool* dropped) const;
    std::string text_of(bool own_only) const;
    // Does the blocks not stored yet again over what was just read; a block whose condition no
    // longer holds is dropped.
    void replay();
    bool apply(const Op& op);
    const std::string* find(std::string_view section, std::string_view key) const;
    double number(std::string_view section, std::string_view key, double def) const;
    // True when the stored value changed.
    bool put(std::string_view section, std::string_view key, std::string value);
    void begin_writing(Block& b);
    void record(Block& b, Op op);
    void close(Block& b);
    bool store(const Block& b);
    bool keep_aside(const std::string& why, bool by_rename, const std::string& text = {});
    void fail(const std::string& message);
    void say(const std::string& message);

    Storage* storage_ = nullptr;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> section_index_;
    std::vector<Pending> pending_;  // blocks written since the last successful store
    std::optional<FileStamp> stamp_;
    bool stamp_is_own_store_ = false;  // stamp_ is what our own last store left
    bool loaded_ = false;
    bool damaged_ = false;     // the file read could not be fully parsed: keep it before a write
    bool oversized_ = false;   // the file is too large to be ours: rename it aside before a write
    bool unreadable_ = false;  // the file is there but cannot be read: never write over it
    std::string original_;     // the damaged text, kept aside before the first write over it
    std::string read_error_;
    std::string backup_name_;
    std::string last_error_;
    bool failing_ = false;  // a failure has been said; nothing more until a store succeeds
    int lock_depth_ = 0;    // blocks inside one another share the one lock
    std::unique_ptr<Writer> writer_;
    bool holding_ = false;  // the lock is held for stores under way in the background
    bool in_flight_ = false;
    [[maybe_unused]] std::size_t flight_blocks_ = 0;  // unused where stores stay on the loop
    std::optional<std::string> queued_;  // the next text for the writer, and its blocks
    std::size_t queued_blocks_ = 0;
    std::int64_t polls_ = 0;
    std::int64_t busy_since_ = -1;  // the poll at which the lock was first found busy
    std::function<void(const SaveEvent&)> listener_;
    std::FILE* errors_ = stderr;
};

}  // namespace velkoran
