#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <functional>

#include "platform/web/web_js.h"

namespace velkoran {

namespace {

enum : int { kMissing = 0, kFound = 1, kUnreadable = 2 };

int get(const std::string& name, std::string& text) {
    int status = kMissing, length = 0;
    char* v = velk_storage_get(LocalStorage::key(name).c_str(), &status, &length);
    if (v) {
        text.assign(v, static_cast<std::size_t>(length));  // NUL and all
        std::free(v);
    }
    return status;
}

bool refuse(const std::string& name, std::string* error) {
    if (error) *error = "refused save file name '" + name + "'";
    return false;
}

}  // namespace

std::optional<std::string> LocalStorage::read(const std::string& name) {
    std::string text;
    if (load(name, text, nullptr) != ReadStatus::Ok) return std::nullopt;
    return text;
}

ReadStatus LocalStorage::load(const std::string& name, std::string& text, std::string* error) {
    if (!FolderStorage::valid_name(name)) return ReadStatus::Missing;
    switch (get(name, text)) {
        case kFound:
            return ReadStatus::Ok;
        case kUnreadable:
            if (error) *error = "the browser refuses to read its storage";
            return ReadStatus::Unreadable;
        default:
            return ReadStatus::Missing;
    }
}

std::optional<FileStamp> LocalStorage::stamp(const std::string& name) {
    std::string text;
    if (!FolderStorage::valid_name(name) || get(name, text) != kFound) return std::nullopt;
    FileStamp s;
    s.size = text.size();
    s.inode = std::hash<std::string>{}(text);
    return s;
}

ChangeHint LocalStorage::change_hint(const std::string&) {
    const std::int64_t now = static_cast<std::int64_t>(velk_storage_changes());
    const bool changed = now != seen_changes_;
    seen_changes_ = now;
    return changed ? ChangeHint::Changed : ChangeHint::Unchanged;
}

bool LocalStorage::replace(const std::string& name, const std::string& text, std::string* error) {
    if (!FolderStorage::valid_name(name)) return refuse(name, error);
    char* why = nullptr;
    if (velk_storage_set(key(name).c_str(), text.data(), static_cast<int>(text.size()), &why))
        return true;
    if (error) *error = "cannot store " + name + ": " + (why ? why : "refused");
    std::free(why);
    return false;
}

CreateStatus LocalStorage::create_new(const std::string& name, const std::string& text,
                                      std::string* error) {
    if (!FolderStorage::valid_name(name)) {
        refuse(name, error);
        return CreateStatus::Failed;
    }
    std::string old;
    const int status = get(name, old);
    if (status == kFound) return CreateStatus::Exists;
    if (status == kUnreadable) {
        if (error) *error = "the browser refuses to read its storage";
        return CreateStatus::Failed;
    }
    return replace(name, text, error) ? CreateStatus::Created : CreateStatus::Failed;
}

bool LocalStorage::remove(const std::string& name, std::string* error) {
    if (!FolderStorage::valid_name(name)) return refuse(name, error);
    // One removeItem, as atomic as a setItem; a missing item is nothing to remove.
    const int ok = EM_ASM_INT(
        {
            try {
                window.localStorage.removeItem(UTF8ToString($0));
                return 1;
            } catch (e) {
                return 0;
            }
        },
        key(name).c_str());
    if (ok) return true;
    if (error) *error = "cannot remove " + name + ": the browser refuses to change its storage";
    return false;
}

}  // namespace velkoran
