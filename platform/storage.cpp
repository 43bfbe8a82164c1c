#include "platform/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace velkoran {

bool FolderStorage::valid_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string FolderStorage::default_folder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
        return std::string(x) + "/velkoran";
    if (const char* h = std::getenv("HOME"); h && *h == '/')
        return std::string(h) + "/.local/share/velkoran";
    return "velkoran-data";
}

std::optional<std::string> FolderStorage::read(const std::string& name) {
    if (!valid_name(name)) return std::nullopt;
    std::ifstream in(std::filesystem::path(folder_) / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool FolderStorage::replace(const std::string& name, const std::string& text, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!valid_name(name)) return fail("refused save file name '" + name + "'");
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return fail("cannot create save folder " + folder_ + ": " + ec.message());
    const auto final_path = std::filesystem::path(folder_) / name;
    const auto temp_path = std::filesystem::path(folder_) / (name + ".tmp");
    // Write a temporary file, flush it to disk, then rename it over the old one.
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot write " + temp_path.string() + ": " + std::strerror(errno));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string msg = std::strerror(errno);
            ::close(fd);
            std::filesystem::remove(temp_path, ec);
            return fail("cannot write " + temp_path.string() + ": " + msg);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::filesystem::remove(temp_path, ec);
        return fail("cannot flush " + temp_path.string() + ": " + std::strerror(errno));
    }
    std::filesystem::rename(temp_path, final_path, ec);
    if (ec) {
        std::filesystem::remove(temp_path, ec);
        return fail("cannot replace " + final_path.string() + ": " + ec.message());
    }
    return true;
}

}  // namespace velkoran
