#include "platform/web/web_storage.h"

#include <cstdlib>

#include "platform/web/web_js.h"

namespace velkoran {

std::optional<std::string> LocalStorage::read(const std::string& name) {
    if (!FolderStorage::valid_name(name)) return std::nullopt;
    char* text = velk_storage_get(key(name).c_str());
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool LocalStorage::replace(const std::string& name, const std::string& text, std::string* error) {
    if (!FolderStorage::valid_name(name)) {
        if (error) *error = "refused save file name '" + name + "'";
        return false;
    }
    char* why = nullptr;
    if (velk_storage_set(key(name).c_str(), text.c_str(), &why)) return true;
    if (error) *error = "cannot store " + name + ": " + (why ? why : "refused");
    std::free(why);
    return false;
}

}  // namespace velkoran
