#pragma once
// Small named text files in the game's save area. Desktop: a folder of the user's; web:
// browser storage; tests: a temporary folder. Replacing is atomic: a crash mid-write leaves
// the old file whole.
#include <optional>
#include <string>

namespace velkoran {

class Storage {
  public:
    virtual ~Storage() = default;
    // The file's text, or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Replaces the file; false with *error set on failure (the old file is then untouched).
    virtual bool replace(const std::string& name, const std::string& text, std::string* error) = 0;
};

// Files in one folder, created on the first write. Names are plain file names (letters,
// digits, '.', '_' and '-'); anything else is refused so a name can never reach outside it.
class FolderStorage final : public Storage {
  public:
    explicit FolderStorage(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> read(const std::string& name) override;
    bool replace(const std::string& name, const std::string& text, std::string* error) override;
    const std::string& folder() const { return folder_; }

    // $XDG_DATA_HOME/velkoran, else ~/.local/share/velkoran, else ./velkoran-data.
    static std::string default_folder();
    static bool valid_name(const std::string& name);

  private:
    std::string folder_;
};

}  // namespace velkoran
