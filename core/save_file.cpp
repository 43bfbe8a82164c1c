#include "core/save_file.h"

#include <ini.h>

#include <charconv>
#include <cmath>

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
    const auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back
    return std::string(buf, r.ptr);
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
    const int status = ini_parse_string(text.c_str(), on_pair, &target);
    // A NUL byte ends inih's reading early: what lies after it is damage too.
    if (status != 0 || text.find('\0') != std::string::npos) {
        damaged_ = true;
        original_ = text;
    }
}

void SaveFile::refresh() {
    if (!storage_) return;
    // A watched folder answers without a system call; our own stores show up here too and cost
    // one read back. A change within the file system's clock tick keeps size, inode and
    // modification time, so a reported change is always read, whatever the stamp says.
    const ChangeHint hint = loaded_ ? storage_->change_hint(kName) : ChangeHint::Changed;
    if (hint == ChangeHint::Unchanged) return;
    std::optional<FileStamp> now = storage_->stamp(kName);
    if (hint == ChangeHint::Unknown && now == stamp_) return;
    std::string text, error;
    const ReadStatus status = storage_->load(kName, text, &error);
    unreadable_ = status == ReadStatus::Unreadable;
    if (status == ReadStatus::Ok) {
        load_text(text);
    } else {
        sections_.clear();
        damaged_ = false;
        original_.clear();
    }
    if (unreadable_) {
        read_error_ = error + "; playing on without saving";
        fail(read_error_);
    }
    // What was written here but not stored yet still holds.
    for (const auto& w : pending_) put(w.section, w.key, w.value);
    stamp_ = now;
    loaded_ = true;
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
    for (const auto& s : sections_) {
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

void SaveFile::fail(const std::string& message) {
    last_error_ = message;
    if (message == reported_) return;  // said once, until a store succeeds again
    reported_ = message;
    if (errors_) std::fprintf(errors_, "velkoran: save file: %s\n", message.c_str());
    if (listener_) {
        SaveEvent ev;
        ev.kind = SaveEvent::Kind::Error;
        ev.text = message;
        listener_(ev);
    }
}

bool SaveFile::store() {
    if (!storage_) {
        pending_.clear();
        return true;
    }
    if (unreadable_) {
        fail(read_error_);  // it is there but unreadable: writing over it would lose it
        return false;
    }
    std::string error;
    if (damaged_) {
        // Keep the damaged original beside the file before the first write over it, under a
        // name no earlier backup holds.
        CreateStatus made = CreateStatus::Exists;
        std::string name;
        for (int n = 1; n <= 999 && made == CreateStatus::Exists; ++n) {
            name = std::string(kName) + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
            made = storage_->create_new(name, original_, &error);
        }
        if (made != CreateStatus::Created) {
            fail("cannot keep the damaged " + std::string(kName) + " aside (" +
                 (error.empty() ? "no free backup name" : error) + "), so it is not written over");
            return false;
        }
        backup_name_ = name;
        damaged_ = false;
        original_.clear();
        if (errors_)
            std::fprintf(errors_, "velkoran: save file: %s could not be read whole; kept as %s\n",
                         kName, name.c_str());
    }
    if (!storage_->replace(kName, to_text(), &error)) {
        fail(error);
        return false;
    }
    pending_.clear();
    reported_.clear();
    last_error_.clear();
    stamp_ = storage_->stamp(kName);
    return true;
}

void SaveFile::close(bool changed) {
    if (changed) store();
}

// --- blocks ---------------------------------------------------------------------------------

SaveFile::Block SaveFile::open() {
    refresh();
    return Block(*this);
}

SaveFile::Block::~Block() {
    close();
}

void SaveFile::Block::close() {
    if (!owner_) return;
    SaveFile* o = owner_;
    owner_ = nullptr;
    o->close(changed_);
}

double SaveFile::Block::num(std::string_view section, std::string_view key, double def) {
    if (!owner_) return def;
    const std::string* v = owner_->find(section, key);
    if (!v) return def;
    return parse_number(*v).value_or(def);
}

std::string SaveFile::Block::text(std::string_view section, std::string_view key,
                                  std::string_view def) {
    if (!owner_) return std::string(def);
    const std::string* v = owner_->find(section, key);
    return v ? *v : std::string(def);
}

void SaveFile::write(Block& b, std::string_view section, std::string_view key, std::string value,
                     const SaveEvent& ev) {
    if (listener_) listener_(ev);
    if (put(section, key, value)) {
        pending_.push_back(Write{std::string(section), std::string(key), std::move(value)});
        b.changed_ = true;
    }
}

void SaveFile::Block::set_num(std::string_view section, std::string_view key, double value) {
    if (!owner_) return;
    SaveEvent ev;
    ev.section = section;
    ev.key = key;
    ev.number = value;
    owner_->write(*this, section, key, number_text(value), ev);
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
    owner_->write(*this, section, key, v, ev);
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

void SaveFile::erase_progress() {
    open().erase_progress();
}

void SaveFile::grant_starters() {
    open().grant_starters();
}

}  // namespace velkoran
