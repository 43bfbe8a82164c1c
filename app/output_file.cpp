/*
 * Holds an output file open from early in a run until its contents are ready. open() takes the
 * descriptor without cutting the file, replace() cuts, writes and closes it, and the destructor
 * closes one that was never replaced and unlinks it if open() made it. same_file() stands apart
 * and keeps no state.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace velkoran {

OutputFile::~OutputFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    if (created_) ::unlink(path_.c_str());
}

bool OutputFile::fail(std::string* error, int err) {
    if (error) *error = "cannot write " + what_ + " " + path_ + ": " + std::strerror(err);
    return false;
}

bool OutputFile::open(const std::string& path, std::string_view what, std::string* error) {
    path_ = path;
    what_ = what;
    struct stat before {};
    // Asked before the open, since O_CREAT would make the file exist either way.
    const bool existed = ::stat(path.c_str(), &before) == 0;
    if (existed && S_ISDIR(before.st_mode)) return fail(error, EISDIR);
    // No O_TRUNC, so the old contents last until replace().
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return fail(error, errno);
    created_ = !existed;
    return true;
}

bool OutputFile::replace(std::string_view bytes, std::string* error) {
    if (fd_ < 0) return fail(error, EBADF);
    const int fd = fd_;
    // Given up first, so the destructor cannot close it again after a return below; a second
    // replace() fails with EBADF.
    fd_ = -1;
    created_ = false;  // from here on the file is ours to leave, written or not
    struct stat st {};
    // Devices and pipes have nothing to cut; a regular file is cut to the new length.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
        // Saved because close() may change errno.
        const int err = errno;
        ::close(fd);
        return fail(error, err);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(error, err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return fail(error, errno);
    return true;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    const bool ea = ::stat(a.c_str(), &sa) == 0, eb = ::stat(b.c_str(), &sb) == 0;
    // Inode numbers are unique only within a device, so both must match.
    if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (ea != eb) return false;
    std::error_code ec1, ec2;
    const auto ca = std::filesystem::weakly_canonical(a, ec1);
    const auto cb = std::filesystem::weakly_canonical(b, ec2);
    return ec1 || ec2 ? a == b : ca == cb;
}

}  // namespace velkoran
