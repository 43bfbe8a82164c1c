#pragma once
// The save area in the browser: each named file is one localStorage item holding the same
// text the desktop keeps on disk, whatever it holds (NUL, lone surrogates) read and stored
// back unchanged. One setItem replaces the whole text, so a store is atomic. A
// full or refused storage reports the failure and the game goes on, as on the desktop.
#include <cstdint>

#include "platform/storage.h"

namespace velkoran {

class LocalStorage final : public Storage {
  public:
    std::optional<std::string> read(const std::string& name) override;
    ReadStatus load(const std::string& name, std::string& text, std::string* error) override;
    // The size and a hash of the stored text: any change of content shows.
    std::optional<FileStamp> stamp(const std::string& name) override;
    // Only another tab of the game can change the items behind our back, and the page counts
    // its storage events; until one arrives nothing needs reading again.
    ChangeHint change_hint(const std::string& name) override;
    bool replace(const std::string& name, const std::string& text, std::string* error) override;
    CreateStatus create_new(const std::string& name, const std::string& text,
                            std::string* error) override;
    bool remove(const std::string& name, std::string* error) override;

    // The localStorage key of a save file.
    static std::string key(const std::string& name) { return "velkoran/" + name; }

  private:
    std::int64_t seen_changes_ = -1;
};

}  // namespace velkoran
