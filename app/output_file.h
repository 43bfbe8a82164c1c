#pragma once
// A file the program writes when the run ends (the dump, the screenshot). It is opened when the
// run starts, so a bad path fails before the first frame with the system's reason; what it held
// before stays until the new contents replace it, and a file made here and never written is
// removed again.
#include <string>
#include <string_view>

namespace velkoran {

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // `what` names the output in messages ("dump file").
    bool open(const std::string& path, std::string_view what, std::string* error);
    bool is_open() const { return fd_ >= 0; }
    // Replaces the contents with `bytes` and closes the file; false with *error set (and the
    // system's reason) when any write or the close fails.
    bool replace(std::string_view bytes, std::string* error);

  private:
    bool fail(std::string* error, int err);

    int fd_ = -1;
    std::string path_, what_;
    bool created_ = false;
};

// Whether two paths name the same file (the same inode, or for paths that do not exist yet the
// same place).
bool same_file(const std::string& a, const std::string& b);

}  // namespace velkoran
