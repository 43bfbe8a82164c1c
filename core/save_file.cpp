#include "core/save_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#ifndef __EMSCRIPTEN__
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "core/approx.h"

namespace velkoran {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Keys match without regard to case, as Python's configparser reads them (it also writes them
// back in lower case), so a file that went through it still reads the same.
bool same_key(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A value written by hand may be quoted: "1500" or '1500' read as 1500.
std::string unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A number, allowing spaces around it and a trailing `;` or `#` comment; nothing else.
std::optional<double> parse_number(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && is_space(s[i])) ++i;
    if (i < s.size() && s[i] == '+') ++i;
    double v = 0;
    const auto r = std::from_chars(s.data() + i, s.data() + s.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    std::size_t j = static_cast<std::size_t>(r.ptr - s.data());
    while (j < s.size() && is_space(s[j])) ++j;
    if (j < s.size() && s[j] != ';' && s[j] != '#') return std::nullopt;
    return v;
}

std::string number_text(double v) {
    char buf[64];
    // Whole numbers in plain digits, which every INI tool's integer reader takes (1000000, not
    // 1e+06); the rest in the shortest form that reads back exactly.
    const bool whole = std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e21;
    const auto r = whole ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The keys this game reads and writes, the only ones read from a file too large to keep whole
// (keys match in any case).
bool own_key(std::string_view section, std::string_view key) {
    if (section == "M") return same_key(key, "Money");
    if (section == "Diamantes") {
        // D1 ... D20
        if (key.size() < 2 || key.size() > 3 || lower(key[0]) != 'd' || key[1] == '0') return false;
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 20;
    }
    if (section != "Memoria") return false;
    for (std::string_view k :
         {"b_random_qty", "b_ship_qty", "b_blaster_qty", "b_button_qty", "selected_ship",
          "selected_blaster", "selected_button", "selected_button2"})
        if (same_key(key, k)) return true;
    // A skin: 1001 ... 1010, 2001 ... 4010.
    if (key.size() != 4 || key[0] < '1' || key[0] > '4' || key[1] != '0') return false;
    return (key[2] == '0' && key[3] >= '1' && key[3] <= '9') || (key[2] == '1' && key[3] == '0');
}

// A text on one line; line ends would break the file's format.
std::string one_line(std::string_view v) {
    std::string s(v);
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

// How a value is spelled in the file: as it is, unless quoting keeps it whole (spaces at its
// ends, or quotes of its own at both ends, which a reader would take away).
std::string spelled(const std::string& v) {
    const bool edge_space = !v.empty() && (is_space(v.front()) || is_space(v.back()));
    const bool self_quoted =
        v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    if (edge_space || self_quoted) return '"' + v + '"';
    return v;
}

}  // namespace

// --- the writer -----------------------------------------------------------------------------

// Writes, flushes and renames on a thread of its own, one text at a time.
struct SaveFile::Writer {
    std::function<bool(const std::string&, std::string*)> write;
#ifndef __EMSCRIPTEN__
    std::mutex m;
    std::condition_variable cv;
    std::optional<std::string> job;
    bool done = false, ok = false, quit = false;
    std::string error;
    std::thread thread;

    explicit Writer(std::function<bool(const std::string&, std::string*)> w)
        : write(std::move(w)), thread([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard<std::mutex> l(m);
            quit = true;
        }
        cv.notify_all();
        thread.join();
    }
    void run() {
        std::unique_lock<std::mutex> l(m);
        for (;;) {
            cv.wait(l, [&] { return quit || job; });
            if (!job) return;
            std::string text = std::move(*job);
            job.reset();
            l.unlock();
            std::string why;
            const bool r = write(text, &why);
            l.lock();
            done = true;
            ok = r;
            error = std::move(why);
            cv.notify_all();
        }
    }
#endif
};

SaveFile::SaveFile() = default;

SaveFile::~SaveFile() {
    writer_.reset();  // a store under way finishes first
    if (holding_ && storage_) storage_->unlock(kName);
}

void SaveFile::store_in_background(bool on) {
#ifndef __EMSCRIPTEN__
    if (!on) {
        finish_stores();
        writer_.reset();
        return;
    }
    if (writer_ || !storage_) return;
    if (auto write = storage_->off_thread_replace(kName))
        writer_ = std::make_unique<Writer>(std::move(write));
#else
    (void)on;
#endif
}

void SaveFile::submit(std::string text, std::size_t blocks) {
#ifndef __EMSCRIPTEN__
    {
        std::lock_guard<std::mutex> l(writer_->m);
        writer_->job = std::move(text);
        writer_->done = false;
    }
    writer_->cv.notify_all();
    in_flight_ = true;
    flight_blocks_ = blocks;
#else
    (void)text;
    (void)blocks;
#endif
}

void SaveFile::hear(bool wait) {
#ifndef __EMSCRIPTEN__
    if (!writer_ || !in_flight_) return;
    bool ok = false;
    std::string error;
    {
        std::unique_lock<std::mutex> l(writer_->m);
        if (wait) writer_->cv.wait(l, [&] { return writer_->done; });
        if (!writer_->done) return;
        writer_->done = false;
        ok = writer_->ok;
        error = std::move(writer_->error);
    }
    in_flight_ = false;
    if (ok) {
        stored(flight_blocks_);
        queued_blocks_ -= std::min(queued_blocks_, flight_blocks_);
    } else {
        fail(error);  // the writes stay, and go with the next store
    }
    if (queued_) {
        submit(std::move(*queued_), queued_blocks_);
        queued_.reset();
        return;
    }
    // Nothing under way: the file is ours as we left it, and the lock can go.
    stamp_ = storage_->stamp(kName);
    stamp_is_own_store_ = ok && stamp_.has_value();
    holding_ = false;
    if (lock_depth_ == 0) storage_->unlock(kName);
#else
    (void)wait;
#endif
}

void SaveFile::poll() {
    hear(false);
    ++polls_;
    if (holding_ || pending_.empty() || polls_ % kRetryFrames != 0 || !storage_) return;
    Block again = update();  // the writes held back, done again over what is stored now
    again.changed_ = true;
}

void SaveFile::finish_stores() {
    while (in_flight_) hear(true);
    // At the end no frame waits: what a busy lock held back waits for it as long as another
    // copy may still be storing (its flush can take seconds on a busy disk), up to the minute
    // that says the other copy hangs with it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kEndWaitSeconds);
    while (!pending_.empty() && storage_) {
        bool busy = false;
        {
            Block again = update();
            again.changed_ = true;
            busy = again.busy_;
        }
        while (in_flight_) hear(true);
        if (!busy || std::chrono::steady_clock::now() >= until) break;
#ifdef __EMSCRIPTEN__
        break;  // the page's storage is never busy: nothing to wait for
#else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
#endif
    }
}

// What a finished store did: its blocks are on disk.
void SaveFile::stored(std::size_t blocks) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(blocks, pending_.size())));
    last_error_.clear();
    if (failing_) say("progress saved again");
    failing_ = false;
    if (listener_) {
        SaveEvent ev;
        ev.kind = SaveEvent::Kind::Stored;
        listener_(ev);
    }
}

// --- the cache ------------------------------------------------------------------------------

void SaveFile::use(Storage* storage) {
    if (writer_) {
        finish_stores();
        writer_.reset();
    }
    storage_ = storage;
    loaded_ = false;
    stamp_.reset();
}

std::size_t SaveFile::KeyHash::operator()(std::string_view k) const noexcept {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the lower-case bytes
    for (char c : k) h = (h ^ static_cast<unsigned char>(lower(c))) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

bool SaveFile::KeyEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    return same_key(a, b);
}

void SaveFile::load_text(const std::string& text) {
    damaged_ = !parse(text, false);
    original_ = damaged_ ? text : std::string();
}

// Reads as Python's configparser reads (without its continuation lines), in one pass: lines
// end at "\r\n", "\r" or "\n"; blank lines and lines that begin with ';' or '#' are
// comments; a section header runs from '[' to the line's last ']' ("[M]x]" is the section
// "M]x"); a key ends at the first '=' or ':'. Keys before any section stay in a nameless one.
// False when a line could not be read (a NUL ends the reading: what lies after it is damage).
bool SaveFile::parse(std::string_view text, bool own_only) {
    sections_.clear();
    section_index_.clear();
    bool whole = true;
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        text = text.substr(0, nul);
        whole = false;
    }
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    std::string_view current;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmed(text.substr(at, end - at));
        at = end;
        if (at < text.size())
            at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            const std::size_t close = line.rfind(']');
            if (close == std::string_view::npos) {
                whole = false;
                continue;
            }
            current = line.substr(1, close - 1);
            continue;
        }
        const std::size_t eq = line.find_first_of("=:");
        if (eq == std::string_view::npos) {
            whole = false;
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, eq));
        if (own_only && !own_key(current, key)) continue;
        Section* sec = section(current, true);
        std::string value = unquote(trimmed(line.substr(eq + 1)));
        const auto it = sec->index.find(key);
        if (it != sec->index.end()) {  // the last of two holds
            Entry& e = sec->entries[it->second];
            e.value = std::move(value);
            e.line = std::string(line);
        } else {
            sec->index.emplace(std::string(key), sec->entries.size());
            sec->entries.push_back(Entry{std::string(key), std::move(value), std::string(line)});
        }
    }
    return whole;
}

SaveFile::Section* SaveFile::section(std::string_view name, bool make) {
    const auto it = section_index_.find(name);
    if (it != section_index_.end()) return &sections_[it->second];
    if (!make) return nullptr;
    section_index_.emplace(std::string(name), sections_.size());
    return &sections_.emplace_back(Section{std::string(name), {}, {}});
}

void SaveFile::refresh(bool fresh) {
    // While our stores are under way we hold the lock: no other copy has written since.
    if (!storage_ || holding_) return;
    // A watched folder answers without a system call; our own stores show up here too and cost
    // one read back. A change within the file system's clock tick keeps size, inode and
    // modification time, so a reported change is always read, whatever the stamp says. A block
    // that writes never takes the watch's word alone: it compares the stamp too.
    ChangeHint hint = loaded_ ? storage_->change_hint(kName) : ChangeHint::Changed;
    if (hint == ChangeHint::Unchanged && fresh) hint = ChangeHint::Unknown;
    if (hint == ChangeHint::Unchanged) return;
    std::optional<FileStamp> now = storage_->stamp(kName);
    // A file that could not be read is tried again by every block that writes: what stood in
    // its way may have gone without changing what a stamp sees.
    if (hint == ChangeHint::Unknown && now == stamp_ && !(fresh && unreadable_)) return;
    // What our own last store left is what we hold: a big file is not read back after its
    // every store.
    if (hint == ChangeHint::Changed && now && now == stamp_ && stamp_is_own_store_) return;
    std::string text, error;
    ReadStatus status = storage_->load(kName, text, &error);
    if (status == ReadStatus::Ok && text.size() > kMaxFileSize) {  // a storage with no limit
        status = ReadStatus::TooLarge;
        text.clear();
        error = std::string(kName) + " is larger than 1 MiB";
    }
    unreadable_ = status == ReadStatus::Unreadable;
    const bool was_oversized = oversized_;
    oversized_ = status == ReadStatus::TooLarge;
    damaged_ = false;
    original_.clear();
    if (status == ReadStatus::Ok) {
        load_text(text);
    } else if (oversized_) {
        // Too large to keep, but the game's own keys in it are the player's progress.
        text.clear();
        std::string why;
        if (storage_->load_large(kName, text, kRecoveryLimit, &why) == ReadStatus::Ok)
            parse(text, true);
        else
            parse({}, false);
    } else {
        parse({}, false);
    }
    if (oversized_ && !was_oversized)
        say(error + ", too large to be a save of this game: playing on with the progress in it");
    if (unreadable_) {
        read_error_ = error + "; playing on without saving";
        fail(read_error_);
    }
    // What was written here but not stored yet still holds.
    replay();
    stamp_ = now;
    stamp_is_own_store_ = false;
    loaded_ = true;
}

void SaveFile::replay() {
    // Every block is done again, whether or not its condition still holds: the player has seen
    // it done (a purchase shown bought stays bought; a count taken down stops at 0).
    for (auto& p : pending_)
        for (const Op& op : p.ops)
            if (op.kind != Op::Kind::AtLeast) apply(op);
}

// Sets, adds or tests; an AtLeast answers whether it holds.
bool SaveFile::apply(const Op& op) {
    switch (op.kind) {
        case Op::Kind::Set:
            put(op.section, op.key, op.value);
            return true;
        case Op::Kind::Add: {
            const double was = number(op.section, op.key, op.def);
            double now = was + op.amount;
            if (op.amount < 0 && now < 0) now = std::min(was, 0.0);
            put(op.section, op.key, number_text(now));
            return true;
        }
        case Op::Kind::AtLeast: {
            const double v = number(op.section, op.key, 0);
            return ge(v, op.amount);
        }
        case Op::Kind::Replace: {
            // The file read may be damaged and still due to be kept aside: that stays so.
            const bool damaged = damaged_;
            std::string original = std::move(original_);
            load_text(op.value);
            damaged_ = damaged;
            original_ = std::move(original);
            return true;
        }
    }
    return true;
}

double SaveFile::number(std::string_view section, std::string_view key, double def) const {
    const std::string* v = find(section, key);
    return v ? parse_number(*v).value_or(def) : def;
}

const std::string* SaveFile::find(std::string_view section, std::string_view key) const {
    const auto s = section_index_.find(section);
    if (s == section_index_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    const auto e = sec.index.find(key);
    return e == sec.index.end() ? nullptr : &sec.entries[e->second].value;
}

bool SaveFile::put(std::string_view section, std::string_view key, std::string value) {
    Section* sec = this->section(section, true);
    const auto it = sec->index.find(key);
    if (it != sec->index.end()) {
        Entry& e = sec->entries[it->second];
        if (e.value == value) return false;
        e.value = std::move(value);
        e.line.clear();  // spelled afresh
        return true;
    }
    sec->index.emplace(std::string(key), sec->entries.size());
    sec->entries.push_back(Entry{std::string(key), std::move(value), {}});
    return true;
}

std::string SaveFile::text_of(bool own_only) const {
    std::string out;
    std::size_t size = 0;
    for (const auto& s : sections_)
        for (const auto& e : s.entries)
            size += e.line.empty() ? e.key.size() + e.value.size() + 6 : e.line.size() + 1;
    out.reserve(size + 16 * sections_.size());
    const auto add = [&](const Entry& e) {
        if (e.line.empty()) {
            out += e.key;
            out += " = ";
            out += spelled(e.value);
        } else {
            out += e.line;  // another program's spelling stays as it was
        }
        out += '\n';
    };
    // Keys before any section header stay before the first one, with no header of their own.
    if (!own_only)
        if (const auto it = section_index_.find(std::string_view()); it != section_index_.end())
            for (const auto& e : sections_[it->second].entries) add(e);
    // A key that begins with a byte-order mark would lose it at the file's start, where a reader
    // takes the mark away: one more mark in front keeps it.
    if (out.compare(0, kBom.size(), kBom) == 0) out.insert(0, kBom);
    for (const auto& s : sections_) {
        if (s.name.empty()) continue;
        if (own_only && std::none_of(s.entries.begin(), s.entries.end(),
                                     [&](const Entry& e) { return own_key(s.name, e.key); }))
            continue;
        if (!out.empty()) out += '\n';
        out += '[';
        out += s.name;
        out += "]\n";
        for (const auto& e : s.entries)
            if (!own_only || own_key(s.name, e.key)) add(e);
    }
    return out;
}

std::string SaveFile::text_to_store(bool* dropped) const {
    std::string text = text_of(false);
    if (text.size() <= kMaxFileSize) return text;
    if (dropped) *dropped = true;
    return text_of(true);
}

std::string SaveFile::to_text() const {
    return text_to_store(nullptr);
}

// --- storing --------------------------------------------------------------------------------

void SaveFile::say(const std::string& message) {
    if (errors_) std::fprintf(errors_, "velkoran: save file: %s\n", message.c_str());
}

void SaveFile::fail(const std::string& message) {
    last_error_ = message;
    if (failing_) return;  // said once a streak: until a store succeeds again
    failing_ = true;
    say(message);
    if (listener_) {
        SaveEvent ev;
        ev.kind = SaveEvent::Kind::Error;
        ev.text = message;
        listener_(ev);
    }
}

// Keeps the file that could not be read aside, under a name no earlier backup holds: a copy
// of a damaged text, or the file itself renamed when it is too large to copy.
bool SaveFile::keep_aside(const std::string& why, bool by_rename, const std::string& text) {
    std::string error;
    CreateStatus made = CreateStatus::Exists;
    std::string name;
    for (int n = 1; n <= 999 && made == CreateStatus::Exists; ++n) {
        name = std::string(kName) + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        made = by_rename ? storage_->keep_copy(kName, name, &error)
                         : storage_->create_new(name, text, &error);
    }
    if (made != CreateStatus::Created) {
        fail("cannot keep the damaged " + std::string(kName) + " aside (" +
             (error.empty() ? "no free backup name" : error) + "), so it is not written over");
        return false;
    }
    backup_name_ = name;
    say(std::string(kName) + " " + why + "; kept as " + name);
    return true;
}

bool SaveFile::store(const Block& b) {
    if (!storage_) {
        pending_.clear();
        return true;
    }
    if (b.busy_) {
        // Another copy storing is no failure: the writes go on a later frame. One that keeps
        // the lock for seconds is said.
        if (busy_since_ < 0) busy_since_ = polls_;
        if (listener_) {
            SaveEvent ev;
            ev.kind = SaveEvent::Kind::HeldBack;
            listener_(ev);
        }
        if (polls_ - busy_since_ >= kBusyPatience)
            fail("cannot store " + std::string(kName) + ": " + last_error_ +
                 "; playing on, and the progress goes with the next save");
        return false;
    }
    busy_since_ = -1;
    if (unreadable_) {
        fail(read_error_);  // it is there but unreadable: writing over it would lose it
        return false;
    }
    // No live store owns a temporary while this block holds the lock (but our own writer's).
    if (b.locked_ && !in_flight_) storage_->remove_stale_temporaries(kName);
    if (oversized_) {
        if (!keep_aside("was too large to be a save of this game", true)) return false;
        oversized_ = false;
    }
    if (damaged_) {
        if (!keep_aside("could not be read whole", false, original_)) return false;
        damaged_ = false;
        original_.clear();
    }
    bool dropped = false;
    std::string text = text_to_store(&dropped);
    if (text.size() > kMaxFileSize) {
        fail("cannot store " + std::string(kName) + ": its own keys alone pass 1 MiB");
        return false;
    }
    if (dropped) {
        // Other programs' keys would take the file past what the game reads: the file as it
        // stands goes aside whole, and the game's keys are stored alone.
        std::string stored;
        if (storage_->load(kName, stored, nullptr) != ReadStatus::Ok) stored = text_of(false);
        if (!keep_aside("would pass 1 MiB with other programs' keys", false, stored)) return false;
        load_text(text);
    }
    if (writer_ && b.locked_) {
        // Written off the loop; the lock is held until it is on disk.
        holding_ = true;
        if (in_flight_) {
            queued_ = std::move(text);
            queued_blocks_ = pending_.size();
        } else {
            submit(std::move(text), pending_.size());
        }
        return true;
    }
    std::string error;
    if (!storage_->replace(kName, text, &error)) {
        fail(error);
        return false;
    }
    stamp_ = storage_->stamp(kName);
    stamp_is_own_store_ = stamp_.has_value();
    stored(pending_.size());
    return true;
}

void SaveFile::begin_writing(Block& b) {
    b.writing_ = true;
    if (storage_) {
        if (holding_) {
            b.locked_ = true;  // held for our stores under way: no one else has written
        } else if (lock_depth_ == 0) {
            std::string error;
            const LockStatus got = storage_->lock_briefly(kName, &error);
            b.locked_ = got == LockStatus::Held;
            b.busy_ = got == LockStatus::Busy;
            if (b.busy_) last_error_ = error;
        } else {
            b.locked_ = true;  // a block inside another shares its lock
        }
        if (b.locked_) ++lock_depth_;
        refresh(true);
    }
    pending_.emplace_back();
}

void SaveFile::record(Block& b, Op op) {
    b.changed_ = true;
    if (pending_.empty()) pending_.emplace_back();  // an inner block stored what came before
    pending_.back().ops.push_back(std::move(op));
}

void SaveFile::close(Block& b) {
    if (b.changed_) {
        store(b);
    } else if (b.writing_ && !pending_.empty()) {
        // A block that wrote nothing (a purchase refused, say) leaves nothing to store later.
        const auto& ops = pending_.back().ops;
        if (std::all_of(ops.begin(), ops.end(),
                        [](const Op& op) { return op.kind == Op::Kind::AtLeast; }))
            pending_.pop_back();
    }
    if (b.locked_ && --lock_depth_ == 0 && !holding_) storage_->unlock(kName);
}

// --- blocks ---------------------------------------------------------------------------------

SaveFile::Block SaveFile::open() {
    refresh(false);
    return Block(*this);
}

SaveFile::Block SaveFile::update() {
    Block b(*this);
    begin_writing(b);
    return b;
}

SaveFile::Block::~Block() {
    close();
}

void SaveFile::Block::close() {
    if (!owner_) return;
    SaveFile* o = owner_;
    owner_ = nullptr;
    o->close(*this);
}

double SaveFile::Block::num(std::string_view section, std::string_view key, double def) {
    return owner_ ? owner_->number(section, key, def) : def;
}

std::string SaveFile::Block::text(std::string_view section, std::string_view key,
                                  std::string_view def) {
    if (!owner_) return std::string(def);
    const std::string* v = owner_->find(section, key);
    return v ? *v : std::string(def);
}

void SaveFile::Block::set_num(std::string_view section, std::string_view key, double value) {
    if (!owner_) return;
    SaveEvent ev;
    ev.section = section;
    ev.key = key;
    ev.number = value;
    if (owner_->listener_) owner_->listener_(ev);
    std::string v = number_text(value);
    const std::string* now = owner_->find(section, key);
    if (now && *now == v) return;
    if (!writing_) owner_->begin_writing(*this);
    if (owner_->put(section, key, v))
        owner_->record(*this, Op{Op::Kind::Set, std::string(section), std::string(key), v});
}

void SaveFile::Block::set_text(std::string_view section, std::string_view key,
                               std::string_view value) {
    if (!owner_) return;
    const std::string v = one_line(value);
    SaveEvent ev;
    ev.section = section;
    ev.key = key;
    ev.is_text = true;
    ev.text = v;
    if (owner_->listener_) owner_->listener_(ev);
    const std::string* now = owner_->find(section, key);
    if (now && *now == v) return;
    if (!writing_) owner_->begin_writing(*this);
    if (owner_->put(section, key, v))
        owner_->record(*this, Op{Op::Kind::Set, std::string(section), std::string(key), v});
}

double SaveFile::Block::add_num(std::string_view section, std::string_view key, double delta,
                                double def) {
    if (!owner_) return def + delta;
    if (!writing_) owner_->begin_writing(*this);
    Op op{Op::Kind::Add, std::string(section), std::string(key), {}, delta, def};
    const std::string* before = owner_->find(section, key);
    const std::string was = before ? *before : std::string();
    const bool existed = before != nullptr;
    owner_->apply(op);
    const double now = owner_->number(section, key, def);
    SaveEvent ev;
    ev.section = section;
    ev.key = key;
    ev.number = now;
    if (owner_->listener_) owner_->listener_(ev);
    const std::string* after = owner_->find(section, key);
    if (!existed || !after || *after != was) owner_->record(*this, std::move(op));
    return now;
}

bool SaveFile::Block::at_least(std::string_view section, std::string_view key, double least) {
    if (!owner_) return false;
    if (!writing_) owner_->begin_writing(*this);
    Op op{Op::Kind::AtLeast, std::string(section), std::string(key), {}, least, 0};
    if (!owner_->apply(op)) return false;
    if (owner_->pending_.empty()) owner_->pending_.emplace_back();
    owner_->pending_.back().ops.push_back(std::move(op));  // a condition, not a change
    return true;
}

void SaveFile::Block::erase_progress() {
    for (int level = 1; level <= 20; ++level) set_num("Diamantes", "D" + std::to_string(level), 0);
    for (const char* key : {"b_random_qty", "b_ship_qty", "b_button_qty", "b_blaster_qty"})
        set_num("Memoria", key, 0);
    set_num("M", "Money", 0);
    for (int series = 1; series <= 4; ++series)
        for (int index = 1; index <= 10; ++index)
            set_text("Memoria", std::to_string(series * 1000 + index), index == 1 ? "1" : "0");
}

void SaveFile::Block::grant_starters() {
    for (const char* key : {"1001", "2001", "3001", "4001"}) set_text("Memoria", key, "1");
}

std::string SaveFile::erase_progress() {
    Block b = update();
    std::string before = to_text();
    b.erase_progress();
    return before;
}

void SaveFile::restore(const std::string& text) {
    Block b = update();
    Op op{Op::Kind::Replace, {}, {}, text};
    apply(op);
    record(b, std::move(op));
    if (listener_) {
        SaveEvent ev;
        ev.kind = SaveEvent::Kind::Restored;
        listener_(ev);
    }
}

void SaveFile::grant_starters() {
    open().grant_starters();
}

}  // namespace velkoran
