#include "core/records.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/approx.h"
#include "core/save_file.h"

namespace velkoran {

namespace {

std::string_view trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<double> parse_seconds(std::string_view s) {
    s = trim(s);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A time is a finite positive number of seconds; anything else is no record.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || !(v > 0))
        return std::nullopt;
    return v;
}

std::string seconds_text(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);  // the shortest that reads back
    return std::string(buf, r.ptr);
}

std::string level_key(int level) {
    return std::to_string(level);
}

}  // namespace

std::vector<Records::Section> Records::parse(std::string_view text) {
    std::vector<Section> out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Section* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                current = nullptr;  // not a header we can read: its keys are not ours either
                continue;
            }
            const std::string name(trim(line.substr(1, line.size() - 2)));
            current = nullptr;
            for (auto& s : out)
                if (s.name == name) current = &s;
            if (!current) current = &out.emplace_back(Section{name, {}});
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos) continue;
        const std::string key(trim(line.substr(0, eq)));
        if (key.empty()) continue;
        const std::string value(trim(line.substr(eq + 1)));
        bool replaced = false;
        for (auto& e : current->entries)
            if (e.key == key) {
                e.value = value;  // the last of a repeated key stands
                replaced = true;
            }
        if (!replaced) current->entries.push_back(Entry{key, value});
    }
    return out;
}

std::string Records::to_text() const {
    std::string out;
    for (const auto& s : sections_) {
        if (s.entries.empty()) continue;
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        for (const auto& e : s.entries) out += e.key + " = " + e.value + '\n';
    }
    return out;
}

void Records::use(Storage* storage) {
    storage_ = storage;
    loaded_ = false;
    stamp_.reset();
}

void Records::refresh() {
    if (!storage_) return;
    std::optional<FileStamp> now = storage_->stamp(kName);
    if (loaded_ && now == stamp_) return;
    std::string text;
    const ReadStatus status = storage_->load(kName, text, nullptr);
    sections_ = status == ReadStatus::Ok ? parse(text) : std::vector<Section>{};
    // What was recorded here but not stored yet still holds over what another copy stored.
    for (const Op& op : pending_) apply(op);
    stamp_ = now;
    loaded_ = true;
}

const std::string* Records::find(std::string_view section, std::string_view key) const {
    for (const auto& s : sections_) {
        if (s.name != section) continue;
        for (const auto& e : s.entries)
            if (e.key == key) return &e.value;
    }
    return nullptr;
}

// True when the records changed.
bool Records::apply(const Op& op) {
    Section* sec = nullptr;
    for (auto& s : sections_)
        if (s.name == op.section) sec = &s;
    if (!sec) sec = &sections_.emplace_back(Section{op.section, {}});
    for (auto& e : sec->entries) {
        if (e.key != op.key) continue;
        if (op.keep_least) {
            const auto stood = parse_seconds(e.value), now = parse_seconds(op.value);
            if (stood && now && !lt(*now, *stood)) return false;
        }
        if (e.value == op.value) return false;
        e.value = op.value;
        return true;
    }
    sec->entries.push_back(Entry{op.key, op.value});
    return true;
}

void Records::fail(const std::string& message) {
    last_error_ = message;
    if (failing_) return;
    failing_ = true;
    if (errors_) std::fprintf(errors_, "velkoran: records: %s\n", message.c_str());
    if (on_error_) on_error_(message);
}

// Stores one change, from a fresh read under the save folder's lock: a record another copy
// stored meanwhile is kept, and a time only ever goes down.
bool Records::change(Op op) {
    if (!storage_) {
        apply(op);
        return true;
    }
    std::string error;
    const LockStatus lock = storage_->lock(SaveFile::kName, &error);
    loaded_ = false;  // read afresh, whatever the stamp says
    refresh();
    const bool changed = apply(op);
    if (changed) pending_.push_back(std::move(op));
    bool stored = true;
    if (!pending_.empty()) {
        if (lock == LockStatus::Busy) {
            fail("cannot store " + std::string(kName) + ": " + error);
            stored = false;
        } else {
            if (lock == LockStatus::Held) storage_->remove_stale_temporaries(kName);
            stored = store_text(to_text());
            if (stored) pending_.clear();
        }
    }
    if (lock == LockStatus::Held) storage_->unlock(SaveFile::kName);
    return stored;
}

void Records::finish_stores() {
    if (!storage_) return;
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(SaveFile::kEndWaitSeconds);
    while (!pending_.empty()) {
        std::string error;
        const LockStatus lock = storage_->lock(SaveFile::kName, &error);  // waits a second
        if (lock == LockStatus::Busy) {
            if (std::chrono::steady_clock::now() >= until) return;
#ifndef __EMSCRIPTEN__
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
#endif
            continue;
        }
        loaded_ = false;  // read afresh under the lock, the changes held back done over it
        refresh();
        if (lock == LockStatus::Held) storage_->remove_stale_temporaries(kName);
        const bool stored = store_text(to_text());
        if (stored) pending_.clear();
        if (lock == LockStatus::Held) storage_->unlock(SaveFile::kName);
        if (!stored) return;  // a failure of the store itself: waiting mends nothing
    }
}

bool Records::store_text(const std::optional<std::string>& text) {
    std::string error;
    const bool ok =
        text ? storage_->replace(kName, *text, &error) : storage_->remove(kName, &error);
    if (!ok) {
        fail(error);
        return false;
    }
    if (failing_ && errors_) std::fprintf(errors_, "velkoran: records: stored again\n");
    failing_ = false;
    last_error_.clear();
    stamp_ = storage_->stamp(kName);
    return true;
}

std::optional<double> Records::best_time(int level) {
    refresh();
    const std::string* v = find(kBestTime, level_key(level));
    return v ? parse_seconds(*v) : std::nullopt;
}

bool Records::any_finished() {
    refresh();
    for (const auto& s : sections_)
        if (s.name == kBestTime)
            for (const auto& e : s.entries)
                if (parse_seconds(e.value)) return true;
    return false;
}

Records::Finish Records::record_finish(int level, double seconds) {
    Finish f;
    f.previous = best_time(level);
    f.best = f.previous.value_or(seconds);
    if (!std::isfinite(seconds) || !(seconds > 0)) return f;
    if (f.previous && !lt(seconds, *f.previous)) return f;
    change(Op{kBestTime, level_key(level), seconds_text(seconds), true});
    // What stands now, another copy's better time included.
    const auto now = best_time(level);
    f.best = now.value_or(seconds);
    f.new_best = eq(f.best, seconds);
    return f;
}

std::optional<std::string> Records::value(std::string_view section, std::string_view key) {
    refresh();
    const std::string* v = find(section, key);
    return v ? std::optional<std::string>(*v) : std::nullopt;
}

void Records::set_value(std::string_view section, std::string_view key, std::string_view value) {
    std::string v(value);
    for (char& c : v)
        if (c == '\n' || c == '\r') c = ' ';  // one line, or the file's format breaks
    change(Op{std::string(section), std::string(key), std::string(trim(v)), false});
}

std::optional<std::string> Records::snapshot() {
    if (!storage_) {
        if (sections_.empty()) return std::nullopt;
        return to_text();
    }
    std::string text;
    if (storage_->load(kName, text, nullptr) != ReadStatus::Ok) {
        // Records that never reached the file are the player's all the same.
        if (!pending_.empty()) return to_text();
        return std::nullopt;
    }
    if (!pending_.empty()) {
        refresh();
        return to_text();
    }
    return text;
}

bool Records::restore(const std::optional<std::string>& text) {
    pending_.clear();
    sections_ = text ? parse(*text) : std::vector<Section>{};
    if (!storage_) return true;
    std::string error;
    const LockStatus lock = storage_->lock(SaveFile::kName, &error);
    bool ok = false;
    if (lock == LockStatus::Busy) {
        fail("cannot store " + std::string(kName) + ": " + error);
    } else {
        if (lock == LockStatus::Held) storage_->remove_stale_temporaries(kName);
        ok = store_text(text);
    }
    if (lock == LockStatus::Held) storage_->unlock(SaveFile::kName);
    loaded_ = ok;  // a failed one reads what stands again
    return ok;
}

}  // namespace velkoran
