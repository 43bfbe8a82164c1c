#pragma once
// The save area in the browser: each named file is one localStorage item holding the same
// text the desktop keeps on disk. A full or refused storage reports the failure and the game
// goes on, as on the desktop. One setItem replaces the whole text, so a store is atomic.
#include "platform/storage.h"

namespace velkoran {

class LocalStorage final : public Storage {
  public:
    std::optional<std::string> read(const std::string& name) override;
    bool replace(const std::string& name, const std::string& text, std::string* error) override;
    // The localStorage key of a save file.
    static std::string key(const std::string& name) { return "velkoran/" + name; }
};

}  // namespace velkoran
