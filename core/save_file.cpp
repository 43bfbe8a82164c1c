#include "core/save_file.h"

#include <ini.h>

#include <algorithm>

#include <charconv>
#include <cmath>

#include "core/approx.h"

namespace velkoran {

namespace {

bool same_key(std::string_view a, std::string_view b) {
    // Keys match without regard to case, as Python's configparser reads them (it also writes
    // them back in lower case), so a file that went through it still reads the same.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A value written by hand may be quoted: "1500" or '1500' read as 1500.
std::string unquote(const char* v) {
    std::string_view s(v);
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

// Line ends as Python reads a text file: "\r\n", a lone "\r" and "\n" each end a line.
std::string unix_line_ends(const std::string& text) {
    if (text.find('\r') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return out;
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

struct ParseTarget {
    std::function<void(const char*, const char*, const char*)> add;
};

int on_pair(void* user, const char* section, const char* name, const char* value) {
    static_cast<ParseTarget*>(user)->add(section, name, value ? value : "");
    return 1;
}

}  // namespace

// --- the cache ------------------------------------------------------------------------------

void SaveFile::use(Storage* storage) {
    storage_ = storage;
    loaded_ = false;
    stamp_.reset();
}

void SaveFile::load_text(const std::string& text) {
    sections_.clear();
    damaged_ = false;
    original_.clear();
    // inih's settings are the library's own globals: set them for every parse. Lines of any
    // length, no inline comments and no continuation lines, as Python's configparser reads.
    ini_use_stack = false;
    ini_allow_realloc = true;
    ini_max_line = 1 << 20;
    ini_allow_inline_comments = false;
    ini_allow_multiline = false;
    ini_allow_bom = true;
    ini_allow_no_value = false;
    ini_stop_on_first_error = false;
    ParseTarget target{
        [this](const char* s, const char* k, const char* v) { put(s, k, unquote(v)); }};
    const int status = ini_parse_string(unix_line_ends(text).c_str(), on_pair, &target);
    // A NUL byte ends inih's reading early: what lies after it is damage too.
    if (status != 0 || text.find('\0') != std::string::npos) {
        damaged_ = true;
        original_ = text;
    }
}

void SaveFile::refresh(bool fresh) {
    if (!storage_) return;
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
    if (status == ReadStatus::Ok) {
        load_text(text);
    } else {
        sections_.clear();
        damaged_ = false;
        original_.clear();
    }
    if (oversized_ && !was_oversized)
        say(error + ", too large to be a save of this game: starting from defaults");
    if (unreadable_) {
        read_error_ = error + "; playing on without saving";
        fail(read_error_);
    }
    // What was written here but not stored yet still holds.
    replay();
    stamp_ = now;
    loaded_ = true;
}

void SaveFile::replay() {
    std::vector<Pending> kept;
    for (auto& p : pending_) {
        bool holds = true;
        for (const Op& op : p.ops)
            if (op.kind == Op::Kind::AtLeast && !apply(op)) holds = false;
        if (!holds) continue;  // e.g. a purchase whose points another copy spent meanwhile
        for (const Op& op : p.ops) apply(op);
        kept.push_back(std::move(p));
    }
    pending_ = std::move(kept);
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
    for (const auto& s : sections_) {
        if (s.name != section) continue;
        for (const auto& e : s.entries)
            if (same_key(e.key, key)) return &e.value;
    }
    return nullptr;
}

bool SaveFile::put(std::string_view section, std::string_view key, std::string value) {
    Section* sec = nullptr;
    for (auto& s : sections_)
        if (s.name == section) sec = &s;
    if (!sec) sec = &sections_.emplace_back(Section{std::string(section), {}});
    for (auto& e : sec->entries)
        if (same_key(e.key, key)) {
            if (e.value == value) return false;
            e.value = std::move(value);
            return true;
        }
    sec->entries.push_back(Entry{std::string(key), std::move(value)});
    return true;
}

std::string SaveFile::to_text() const {
    std::string out;
    // Keys before any section header stay before the first one, with no header of their own.
    for (const auto& s : sections_)
        if (s.name.empty())
            for (const auto& e : s.entries) out += e.key + " = " + spelled(e.value) + '\n';
    // A key that begins with a byte-order mark would lose it at the file's start, where a reader
    // takes the mark away: one more mark in front keeps it.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (out.compare(0, kBom.size(), kBom) == 0) out.insert(0, kBom);
    for (const auto& s : sections_) {
        if (s.name.empty()) continue;
        if (!out.empty()) out += '\n';
        out += '[';
        out += s.name;
        out += "]\n";
        for (const auto& e : s.entries) {
            out += e.key;
            out += " = ";
            out += spelled(e.value);
            out += '\n';
        }
    }
    return out;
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
bool SaveFile::keep_aside(const std::string& why, bool by_rename) {
    std::string error;
    CreateStatus made = CreateStatus::Exists;
    std::string name;
    for (int n = 1; n <= 999 && made == CreateStatus::Exists; ++n) {
        name = std::string(kName) + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        made = by_rename ? storage_->set_aside(kName, name, &error)
                         : storage_->create_new(name, original_, &error);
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
        fail("cannot store " + std::string(kName) + ": " + last_error_ +
             "; playing on, and the progress goes with the next save");
        return false;
    }
    if (unreadable_) {
        fail(read_error_);  // it is there but unreadable: writing over it would lose it
        return false;
    }
    // No live store owns a temporary while this block holds the lock.
    if (b.locked_) storage_->remove_stale_temporaries(kName);
    if (oversized_) {
        if (!keep_aside("was too large to be a save of this game", true)) return false;
        oversized_ = false;
    }
    if (damaged_) {
        if (!keep_aside("could not be read whole", false)) return false;
        damaged_ = false;
        original_.clear();
    }
    std::string error;
    if (!storage_->replace(kName, to_text(), &error)) {
        fail(error);
        return false;
    }
    pending_.clear();
    last_error_.clear();
    if (failing_) say("progress saved again");
    failing_ = false;
    stamp_ = storage_->stamp(kName);
    if (listener_) {
        SaveEvent ev;
        ev.kind = SaveEvent::Kind::Stored;
        listener_(ev);
    }
    return true;
}

void SaveFile::begin_writing(Block& b) {
    b.writing_ = true;
    if (storage_) {
        if (lock_depth_ == 0) {
            std::string error;
            const LockStatus got = storage_->lock(kName, &error);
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
    if (b.locked_ && --lock_depth_ == 0) storage_->unlock(kName);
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
