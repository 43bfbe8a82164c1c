#include "platform/storage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkoran {

// --- the plain forms ------------------------------------------------------------------------

ReadStatus Storage::load(const std::string& name, std::string& text, std::string*) {
    auto got = read(name);
    // Moving the string out leaves the optional engaged, so got still tells below whether there
    // was a text.
    text = got ? std::move(*got) : std::string();
    if (text.size() > kMaxFileSize) {
        text.clear();
        return ReadStatus::TooLarge;
    }
    return got ? ReadStatus::Ok : ReadStatus::Missing;
}

// Without file times to go by, this reads the whole text and uses its size and hash as the stamp.
std::optional<FileStamp> Storage::stamp(const std::string& name) {
    const auto got = read(name);
    if (!got) return std::nullopt;
    FileStamp s;
    s.size = got->size();
    s.inode = std::hash<std::string>{}(*got);  // any change of content shows
    return s;
}

CreateStatus Storage::create_new(const std::string& name, const std::string& text,
                                 std::string* error) {
    if (read(name)) return CreateStatus::Exists;
    return replace(name, text, error) ? CreateStatus::Created : CreateStatus::Failed;
}

// This form copies: the text stays under its old name too, and an existing target is left as it
// is.
CreateStatus Storage::set_aside(const std::string& from, const std::string& to,
                                std::string* error) {
    const auto text = read(from);
    if (!text) {
        if (error) *error = "cannot read " + from;
        return CreateStatus::Failed;
    }
    return create_new(to, *text, error);
}

ReadStatus Storage::load_large(const std::string& name, std::string& text, std::size_t limit,
                               std::string*) {
    auto got = read(name);
    if (!got) {
        text.clear();
        return ReadStatus::Missing;
    }
    text = std::move(*got);
    if (text.size() > limit) {
        const std::size_t end = text.rfind('\n', limit);
        text.resize(end == std::string::npos ? 0 : end + 1);
    }
    return ReadStatus::Ok;
}

CreateStatus Storage::keep_copy(const std::string& from, const std::string& to,
                                std::string* error) {
    std::string text;
    if (load_large(from, text, std::string::npos, error) != ReadStatus::Ok) {
        if (error) *error = "cannot read " + from;
        return CreateStatus::Failed;
    }
    return create_new(to, text, error);
}

bool Storage::remove(const std::string& name, std::string* error) {
    if (!read(name)) return true;
    if (error) *error = "cannot remove " + name + " here";
    return false;
}

// --- a folder -------------------------------------------------------------------------------

bool FolderStorage::valid_name(const std::string& name) {
    // The characters allowed below leave out the slash, so a name cannot lead out of the folder.
    // "." and ".." are made of allowed characters and need this refusal of their own.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string FolderStorage::default_folder() {
    // A relative or empty value is passed over, here and for HOME; the last resort is a folder
    // under the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
        return std::string(x) + "/velkoran";
    if (const char* h = std::getenv("HOME"); h && *h == '/')
        return std::string(h) + "/.local/share/velkoran";
    return "velkoran-data";
}

namespace {

std::string path_in(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// write() may take fewer bytes than it was given, so the loop goes on from where it stopped. On
// false, errno still holds the reason, which the callers read before they close the file.
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes a folder's entries (a rename or a new file in it) to disk.
bool sync_folder(const std::string& folder, std::string* error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    // Some file systems cannot flush a folder at all; that is no failure of ours.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    // The message is built before close(), which could change errno.
    if (!ok && error) *error = "cannot flush folder " + folder + ": " + std::strerror(errno);
    ::close(fd);
    return ok;
}

bool make_folder(const std::string& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create save folder " + folder + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> FolderStorage::read(const std::string& name) {
    std::string text;
    if (load(name, text, nullptr) != ReadStatus::Ok) return std::nullopt;
    return text;
}

ReadStatus FolderStorage::load(const std::string& name, std::string& text, std::string* error) {
    return read_file(name, text, error, kMaxFileSize, false);
}

ReadStatus FolderStorage::load_large(const std::string& name, std::string& text, std::size_t limit,
                                     std::string* error) {
    return read_file(name, text, error, limit, true);
}

// The whole file up to `limit` bytes; past it, TooLarge, or with `cut` its first `limit` bytes
// up to the end of the last whole line in them.
ReadStatus FolderStorage::read_file(const std::string& name, std::string& text, std::string* error,
                                    std::size_t limit, bool cut) {
    text.clear();
    if (!valid_name(name)) return ReadStatus::Missing;
    const std::string path = path_in(folder_, name);
    // Without waiting: a FIFO in the file's place would block the game at its first frame (a
    // regular file reads the same either way, and anything else is refused below).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    auto unreadable = [&](const std::string& why) {
        if (error) *error = "cannot read " + path + ": " + why;
        text.clear();
        return ReadStatus::Unreadable;
    };
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        return unreadable(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable("not a regular file");
    }
    auto too_large = [&] {
        ::close(fd);
        text.clear();
        text.shrink_to_fit();
        if (error) *error = path + " is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
        return ReadStatus::TooLarge;
    };
    const bool over = static_cast<std::uint64_t>(st.st_size) > limit;
    if (over && !cut) return too_large();
    text.resize(over ? limit : static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        // It may have grown since fstat(), but never past the limit and one byte.
        if (done == text.size()) {
            if (done > limit) {
                if (!cut) return too_large();
                text.resize(limit);
                done = limit;
                break;
            }
            if (over) break;
            text.resize(std::min(text.size() + 4096, limit + 1));
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = std::strerror(errno);
            ::close(fd);
            return unreadable(why);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(done);
    if (cut && (over || done == limit)) {
        const std::size_t end = text.rfind('\n');
        text.resize(end == std::string::npos ? 0 : end + 1);
    }
    return ReadStatus::Ok;
}

std::optional<FileStamp> FolderStorage::stamp(const std::string& name) {
    // Asked at every open of the save file: keep the last path rather than build it again.
    if (name != stamp_name_) {
        if (!valid_name(name)) return std::nullopt;
        stamp_name_ = name;
        stamp_path_ = path_in(folder_, name);
    }
    struct stat st {};
    if (::stat(stamp_path_.c_str(), &st) != 0) return std::nullopt;
    FileStamp s;
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctime_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
#ifdef __EMSCRIPTEN__
    // The browser build's folders (tests only: the page keeps its save in localStorage) keep
    // times to the millisecond, and a file rewritten in place within one keeps its stamp: its
    // content says what changed.
    std::string text;
    if (read_file(name, text, nullptr, kMaxFileSize, true) == ReadStatus::Ok)
        s.inode ^= std::hash<std::string>{}(text);
#endif
    return s;
}

FolderStorage::~FolderStorage() {
    stop_watching();
    // Closing the descriptor also lets go of a lock still held through it.
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

// The -1 makes the next change_hint() start a new watch.
void FolderStorage::stop_watching() {
    if (watch_fd_ >= 0) ::close(watch_fd_);
    watch_fd_ = -1;
}

// Drains the waiting folder events into touched_, then answers for the one name asked about. Names
// of other files stay in the list for their own calls. A watch on the folder, not the file, lasts
// when a store renames a new file over the old one.
ChangeHint FolderStorage::change_hint(const std::string& name) {
    if (watch_fd_ < 0) {
        // Not watching yet (or any more): start, and let this call go through to stat().
        const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0) return ChangeHint::Unknown;
        constexpr std::uint32_t kMask = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                        IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF |
                                        IN_MOVE_SELF;
        if (::inotify_add_watch(fd, folder_.c_str(), kMask) < 0) {
            ::close(fd);  // no folder yet: it appears with the first write
            return ChangeHint::Unknown;
        }
        watch_fd_ = fd;
        touched_.clear();
        return ChangeHint::Unknown;  // what happened before the watch began is unknown
    }
    // The bytes are read in place as inotify_event structures, so the buffer needs their
    // alignment.
    alignas(inotify_event) char buf[4096];
    for (;;) {
        const ssize_t n = ::read(watch_fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // The descriptor does not block: EAGAIN means that the queue is empty, which is the normal
        // way out.
        if (n < 0 && errno == EAGAIN) break;
        if (n <= 0) {
            stop_watching();
            return ChangeHint::Unknown;
        }
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
            // Events vary in length: the fixed part is followed by len bytes of name, padded with
            // zeros. With 16 bytes of each, the next event starts 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            if (ev->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                // Events were lost, or the folder itself went: trust nothing but stat().
                stop_watching();
                return ChangeHint::Unknown;
            }
            // An event about the folder itself carries no name.
            if (ev->len > 0) {
                const std::string who(ev->name);
                // A store raises several events for one file; the name goes in once, so a single
                // erase below clears it.
                if (std::find(touched_.begin(), touched_.end(), who) == touched_.end())
                    touched_.push_back(who);
            }
        }
    }
    const auto it = std::find(touched_.begin(), touched_.end(), name);
    if (it == touched_.end()) return ChangeHint::Unchanged;
    // Taken out as it is reported, so the same change is not told twice.
    touched_.erase(it);
    return ChangeHint::Changed;
}

bool store_file_atomically(const std::string& folder, const std::string& name,
                           const std::string& text, std::string* error) {
    const std::string final_path = path_in(folder, name);
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot store " + final_path + ": " + why;
        return false;
    };
    if (!FolderStorage::valid_name(name)) return fail("not a plain file name");
    {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create the folder: " + ec.message());
    }
    // A store made without the folder's lock (another copy held it too long) can lose its
    // temporary to that copy's sweep between the write and the rename; the text is still
    // ours, so it is written again. A sweep comes once a store, so a second try is plenty.
    for (int attempt = 1;; ++attempt) {
        // A temporary name of its own, so two copies of the game never write the same one;
        // mkstemp creates it exclusively, so nothing planted under that name is ever followed.
        std::string temp_path = path_in(folder, name + ".tmp-XXXXXX");
        const int fd = ::mkstemp(temp_path.data());
        if (fd < 0) return fail(std::strerror(errno));
        auto drop_temp = [&](const std::string& why) {
            ::unlink(temp_path.c_str());
            return fail(why);
        };
        ::fchmod(fd, 0644);
        if (!write_all(fd, text) || ::fsync(fd) != 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            return drop_temp(why);
        }
        if (::close(fd) != 0) return drop_temp(std::strerror(errno));
        if (::rename(temp_path.c_str(), final_path.c_str()) == 0) break;
        const int why = errno;
        if (why != ENOENT || attempt == 3 || ::access(folder.c_str(), F_OK) != 0)
            return drop_temp(std::strerror(why));
    }
    return sync_folder(folder, error);
}

bool FolderStorage::replace(const std::string& name, const std::string& text, std::string* error) {
    if (locked_) return store_file_atomically(folder_, name, text, error);
    // A file stored outside a block of the save file (window.ini, records.ini) takes the
    // folder's lock for its store too, so the temporaries swept under it are never a live
    // store's; when another copy holds it, the store goes ahead unswept.
    const bool held = lock(SaveFileLock::kName, nullptr) == LockStatus::Held;
    if (held) remove_stale_temporaries(name);
    const bool ok = store_file_atomically(folder_, name, text, error);
    if (held) unlock(SaveFileLock::kName);
    return ok;
}

CreateStatus FolderStorage::create_new(const std::string& name, const std::string& text,
                                       std::string* error) {
    if (!valid_name(name)) {
        if (error) *error = "refused file name '" + name + "'";
        return CreateStatus::Failed;
    }
    if (!make_folder(folder_, error)) return CreateStatus::Failed;
    const std::string path = path_in(folder_, name);
    // O_EXCL makes the test and the creation one step, so of two copies of the game creating the
    // same name, one gets Exists.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return CreateStatus::Exists;
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return CreateStatus::Failed;
    }
    const bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    const std::string why = std::strerror(errno);
    // close() stands first in the test so that it runs whether or not the write went well. A
    // partial file is removed, or the next try would find it and answer Exists.
    if (::close(fd) != 0 || !ok) {
        ::unlink(path.c_str());
        if (error) *error = "cannot write " + path + ": " + why;
        return CreateStatus::Failed;
    }
    return sync_folder(folder_, error) ? CreateStatus::Created : CreateStatus::Failed;
}

CreateStatus FolderStorage::set_aside(const std::string& from, const std::string& to,
                                      std::string* error) {
    if (!valid_name(from) || !valid_name(to)) {
        if (error) *error = "refused file name '" + to + "'";
        return CreateStatus::Failed;
    }
    const std::string a = path_in(folder_, from), b = path_in(folder_, to);
    // Starts as a failure, so a build that leaves out the block below goes on to link().
    int r = -1;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    r = ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE);
    // EINVAL and ENOSYS mean that the file system or kernel lacks this kind of rename, and the
    // link below is tried; other errors are final.
    if (r != 0 && errno != EINVAL && errno != ENOSYS) {
        if (errno == EEXIST) return CreateStatus::Exists;
        if (error) *error = "cannot rename " + a + " to " + b + ": " + std::strerror(errno);
        return CreateStatus::Failed;
    }
#endif
    if (r != 0) {
        // A file system without a rename that refuses to replace: a second name, then the
        // first one goes.
        if (::link(a.c_str(), b.c_str()) != 0) {
            // link() refuses a name that is taken, so nothing is overwritten. Between link and
            // unlink the file has both names, never none.
            if (errno == EEXIST) return CreateStatus::Exists;
            if (error) *error = "cannot rename " + a + " to " + b + ": " + std::strerror(errno);
            return CreateStatus::Failed;
        }
        ::unlink(a.c_str());
    }
    return sync_folder(folder_, error) ? CreateStatus::Created : CreateStatus::Failed;
}

CreateStatus FolderStorage::keep_copy(const std::string& from, const std::string& to,
                                      std::string* error) {
    if (!valid_name(from) || !valid_name(to)) {
        if (error) *error = "refused file name '" + to + "'";
        return CreateStatus::Failed;
    }
    const std::string a = path_in(folder_, from), b = path_in(folder_, to);
    if (::link(a.c_str(), b.c_str()) != 0) {
        if (errno == EEXIST) return CreateStatus::Exists;
        // A file system without links: a copy.
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK) {
            if (error) *error = "cannot keep " + a + " as " + b + ": " + std::strerror(errno);
            return CreateStatus::Failed;
        }
        return Storage::keep_copy(from, to, error);
    }
    return sync_folder(folder_, error) ? CreateStatus::Created : CreateStatus::Failed;
}

bool FolderStorage::remove(const std::string& name, std::string* error) {
    if (!valid_name(name)) {
        if (error) *error = "refused file name '" + name + "'";
        return false;
    }
    const std::string path = path_in(folder_, name);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        if (error) *error = "cannot remove " + path + ": " + std::strerror(errno);
        return false;
    }
    return sync_folder(folder_, error);
}

LockStatus FolderStorage::lock(const std::string& name, std::string* error) {
    return lock_within(name, error, kLockWaitMs);
}

LockStatus FolderStorage::lock_briefly(const std::string& name, std::string* error) {
    return lock_within(name, error, kBriefLockWaitMs);
}

LockStatus FolderStorage::lock_within(const std::string& name, std::string* error, int wait_ms) {
    if (!valid_name(name)) return LockStatus::Unavailable;
    if (lock_fd_ < 0) {
        if (!make_folder(folder_, nullptr)) return LockStatus::Unavailable;
        // One lock for the whole folder, whichever file it is taken for: the save's own
        // lock file, which older copies of the game take too.
        const std::string path = path_in(folder_, std::string(SaveFileLock::kName) + ".lock");
        // Never through a link planted in its place, never waiting on a FIFO.
        constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
        if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | kFlags);  // a read-only folder
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            fd = -1;
            errno = EINVAL;
        }
        if (fd < 0) {
            if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
            return LockStatus::Unavailable;
        }
        lock_fd_ = fd;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        if (::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return LockStatus::Held;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            if (error) *error = std::string("cannot lock the save folder: ") + std::strerror(errno);
            return LockStatus::Unavailable;
        }
        if (std::chrono::steady_clock::now() >= until) {
            if (error) *error = "another copy of the game has the save folder locked";
            return LockStatus::Busy;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

std::function<bool(const std::string&, std::string*)> FolderStorage::off_thread_replace(
    const std::string& name) {
    if (!valid_name(name)) return {};
    return [folder = folder_, name](const std::string& text, std::string* error) {
        return store_file_atomically(folder, name, text, error);
    };
}

// The name is not needed, as there is one lock at most. The lock file stays in the folder: were it
// deleted, one copy could hold the deleted file while another locked a new one.
void FolderStorage::unlock(const std::string&) {
    if (!locked_) return;
    ::flock(lock_fd_, LOCK_UN);
    locked_ = false;
}

bool is_store_temporary(std::string_view entry) {
    // "<name>.tmp-" and mkstemp's six letters and digits, <name> a plain file name.
    constexpr std::string_view kMark = ".tmp-";
    if (entry.size() < kMark.size() + 7) return false;
    const std::string_view tail = entry.substr(entry.size() - 6);
    const std::string_view name = entry.substr(0, entry.size() - 6 - kMark.size());
    if (entry.substr(name.size(), kMark.size()) != kMark) return false;
    for (char c : tail)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return FolderStorage::valid_name(std::string(name));
}

void FolderStorage::remove_stale_temporaries(const std::string&) {
    // Every atomic store in the folder makes its temporary while holding the folder's lock and
    // renames or removes it before letting go, so with the lock held here no live store owns
    // one: any that is there, of any file, was left by a store that was killed.
    if (!locked_) return;
    DIR* d = ::opendir(folder_.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d))
        if (is_store_temporary(e->d_name)) ::unlinkat(::dirfd(d), e->d_name, 0);
    ::closedir(d);
}

// --- in memory ------------------------------------------------------------------------------

std::optional<std::string> MemoryStorage::read(const std::string& name) {
    const auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

// No lock is recorded here: lock_busy alone decides the answer, and Busy comes at once, without
// the folder's wait.
LockStatus MemoryStorage::lock(const std::string&, std::string* error) {
    if (!lock_busy) return LockStatus::Held;
    if (error) *error = "another copy of the game kept the save folder locked";
    return LockStatus::Busy;
}

bool MemoryStorage::replace(const std::string& name, const std::string& text, std::string* error) {
    // Fails before the map is touched, so the old text stays and replaces counts successful writes
    // only.
    if (fail_writes) {
        if (error) *error = "no space left on the device";
        return false;
    }
    files[name] = text;
    ++replaces;
    return true;
}

bool MemoryStorage::remove(const std::string& name, std::string* error) {
    if (fail_writes && files.count(name)) {
        if (error) *error = "the device refuses every change";
        return false;
    }
    files.erase(name);
    return true;
}

}  // namespace velkoran
