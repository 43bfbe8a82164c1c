#pragma once
// Small named text files in the game's save area. Desktop: a folder of the user's; web:
// browser storage; tests: memory or a temporary folder. Replacing is atomic: a crash or a
// power cut mid-write leaves the old file or the new one, never a mixture.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// What a file is on disk, cheap to ask for: two equal stamps mean the file has not changed.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    std::int64_t mtime_ns = 0;
    std::int64_t ctime_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

enum class ReadStatus {
    Ok,          // the text is the whole file
    Missing,     // no such file
    Unreadable,  // it is there but cannot be read (a folder in its place, no permission)
    TooLarge,    // larger than kMaxFileSize: not a file of ours, and never read whole
};

// A save file is a few KiB and the ad settings less; a file above this size is not one the game
// wrote, and reading it would only cost memory and time.
inline constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

// Whether a store may go ahead with no other copy of the game storing at the same time.
enum class LockStatus {
    Held,         // this process holds it until unlock()
    Busy,         // another copy held it for the whole wait
    Unavailable,  // no lock can be had here (the folder cannot hold a lock file)
};

enum class CreateStatus { Created, Exists, Failed };

// What a storage knows about a file since it was last asked.
enum class ChangeHint {
    Unchanged,  // for sure: nothing happened to it
    Changed,    // something wrote, moved or removed it
    Unknown,    // it cannot tell: compare stamps
};

class Storage {
  public:
    virtual ~Storage() = default;
    // The file's text, or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Replaces the file; false with *error set on failure (the old file is then untouched).
    virtual bool replace(const std::string& name, const std::string& text, std::string* error) = 0;

    // The rest have plain forms built on the two above; a storage that can do better (tell a
    // missing file from an unreadable one, stamp a file without reading it) says so.
    // Reads the whole file into *text; *error says why when it is Unreadable.
    virtual ReadStatus load(const std::string& name, std::string& text, std::string* error);
    // The file's stamp, or nothing when there is no file of that name.
    virtual std::optional<FileStamp> stamp(const std::string& name);
    // A cheap look before stamp(), which may cost a system call or more.
    virtual ChangeHint change_hint(const std::string& /*name*/) { return ChangeHint::Unknown; }
    // Reads at most `limit` bytes of a file of any size, up to the end of its last whole line
    // within them: a file too large to keep is read for what can be saved from it.
    virtual ReadStatus load_large(const std::string& name, std::string& text, std::size_t limit,
                                  std::string* error);
    // Writes a new file that must not exist yet (it is never overwritten).
    virtual CreateStatus create_new(const std::string& name, const std::string& text,
                                    std::string* error);
    // Moves the file `from` to the new name `to`, which must not exist yet (Exists then). The
    // plain form copies; a folder renames, so a huge file costs nothing.
    virtual CreateStatus set_aside(const std::string& from, const std::string& to,
                                   std::string* error);
    // Keeps the file `from` under the new name `to` as well, which must not exist yet (Exists
    // then); `from` stays until a store replaces it, so no moment is without a file. The plain
    // form copies; a folder links, so a huge file costs nothing.
    virtual CreateStatus keep_copy(const std::string& from, const std::string& to,
                                   std::string* error);
    // Removes the file; a file that is not there is no failure. The plain form can only say
    // whether there is one to remove.
    virtual bool remove(const std::string& name, std::string* error);

    // Two copies of the game on one save area take turns: a block that writes holds the lock
    // of its file from its re-read to its store. The plain form has no other writer to fear
    // (memory; a browser tab, whose every block runs in one task).
    virtual LockStatus lock(const std::string& /*name*/, std::string* /*error*/) {
        return LockStatus::Held;
    }
    // The same, waiting only a few ms for another copy: for blocks on the frame loop, which
    // keep their writes for a later frame rather than make a frame late.
    virtual LockStatus lock_briefly(const std::string& name, std::string* error) {
        return lock(name, error);
    }
    virtual void unlock(const std::string& /*name*/) {}
    // A store of the file that may run on another thread while this one holds the lock (the
    // temporary written, flushed and renamed there), or nothing where stores must stay on the
    // caller's thread.
    virtual std::function<bool(const std::string& text, std::string* error)> off_thread_replace(
        const std::string& /*name*/) {
        return {};
    }
    // With the lock held: removes what stores in the save area that never finished left
    // behind, of every file.
    virtual void remove_stale_temporaries(const std::string& /*name*/) {}
};

// The lock every copy of the game takes on a save folder, whatever file it stores there.
struct SaveFileLock {
    static constexpr const char* kName = "Memoria";  // the file "Memoria.lock"
};

// Whether a folder entry is the temporary of an atomic store ("<name>.tmp-XXXXXX").
bool is_store_temporary(std::string_view entry);

// The atomic store of a whole file in a folder: a temporary file of a fresh name made in the
// folder itself (never one that exists, so no link planted there is followed), written,
// flushed to disk, renamed over the old file (the rename replaces a link, never writes
// through it) and the folder flushed so the rename survives a power cut. On failure the old
// file is untouched, *error names the file and the system's reason, and no temporary is left.
bool store_file_atomically(const std::string& folder, const std::string& name,
                           const std::string& text, std::string* error);

// Files in one folder, created on the first write. Names are plain file names (letters,
// digits, '.', '_' and '-'); anything else is refused so a name can never reach outside it.
class FolderStorage final : public Storage {
  public:
    explicit FolderStorage(std::string folder) : folder_(std::move(folder)) {}
    ~FolderStorage() override;
    FolderStorage(const FolderStorage&) = delete;
    FolderStorage& operator=(const FolderStorage&) = delete;
    std::optional<std::string> read(const std::string& name) override;
    ReadStatus load(const std::string& name, std::string& text, std::string* error) override;
    std::optional<FileStamp> stamp(const std::string& name) override;
    // Watches the folder (inotify): one non-blocking read, where stat() by path costs several.
    ChangeHint change_hint(const std::string& name) override;
    // A temporary file in the same folder, flushed to disk, renamed over the old one, and the
    // folder flushed so the rename itself survives a power cut. Every file the game keeps in
    // the folder is stored through here (the save, window.ini, records.ini, ...): a store made
    // outside a block of the save takes the folder's lock and sweeps what killed stores left.
    bool replace(const std::string& name, const std::string& text, std::string* error) override;
    CreateStatus create_new(const std::string& name, const std::string& text,
                            std::string* error) override;
    CreateStatus set_aside(const std::string& from, const std::string& to,
                           std::string* error) override;
    CreateStatus keep_copy(const std::string& from, const std::string& to,
                           std::string* error) override;
    ReadStatus load_large(const std::string& name, std::string& text, std::size_t limit,
                          std::string* error) override;
    // Unlinks it and flushes the folder, so the removal survives a power cut.
    bool remove(const std::string& name, std::string* error) override;
    // flock() on "Memoria.lock" in the folder (one lock for every file in it), waited for up
    // to kLockWait. The kernel lets go of
    // it when the process ends in any way, so a killed copy never blocks the others.
    LockStatus lock(const std::string& name, std::string* error) override;
    LockStatus lock_briefly(const std::string& name, std::string* error) override;
    void unlock(const std::string& name) override;
    std::function<bool(const std::string& text, std::string* error)> off_thread_replace(
        const std::string& name) override;
    void remove_stale_temporaries(const std::string& name) override;
    const std::string& folder() const { return folder_; }

    // Long enough for another copy's fresh read and text (its flush may take longer: the
    // block is then kept and tried again on a later frame), short enough never to make a
    // frame late.
    static constexpr int kLockWaitMs = 1000;
    static constexpr int kBriefLockWaitMs = 3;

    // $XDG_DATA_HOME/velkoran, else ~/.local/share/velkoran, else ./velkoran-data.
    static std::string default_folder();
    static bool valid_name(const std::string& name);

  private:
    LockStatus lock_within(const std::string& name, std::string* error, int wait_ms);
    ReadStatus read_file(const std::string& name, std::string& text, std::string* error,
                         std::size_t limit, bool cut);
    std::string folder_;
    std::string stamp_name_, stamp_path_;
    int watch_fd_ = -1;
    std::vector<std::string> touched_;  // names with events not yet asked about
    int lock_fd_ = -1;                  // the lock file, open for the storage's life
    bool locked_ = false;
    void stop_watching();
};

// Files in memory: for tests, and for a program run with no save area.
class MemoryStorage final : public Storage {
  public:
    std::optional<std::string> read(const std::string& name) override;
    bool replace(const std::string& name, const std::string& text, std::string* error) override;
    bool remove(const std::string& name, std::string* error) override;

    LockStatus lock(const std::string& name, std::string* error) override;

    std::map<std::string, std::string> files;
    bool fail_writes = false;  // every replace and create fails, as on a full disk
    bool lock_busy = false;    // every lock is held elsewhere, as by a stuck copy of the game
    int replaces = 0;          // replaces done, to see that unchanged blocks write nothing
};

}  // namespace velkoran
