/*
 * Sends each event line to a file, to memory or to both; the first file error is kept as text, and
 * its presence alone stops further file writes.
 */
#include "core/trace.h"

#include <cerrno>
#include <cstring>

namespace velkoran {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::open(const std::string& path, std::string* error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        if (error) *error = "cannot write trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    error_.clear();
    return true;
}

void Trace::fail(int err) {
    // Later errors don't replace the first cause; an err of 0 is reported as EIO.
    if (error_.empty())
        error_ = "cannot write trace file " + path_ + ": " + std::strerror(err ? err : EIO);
}

void Trace::write(const std::string& json) {
    if (file_ && !failed()) {
        // Cleared so a failure that sets no errno isn't blamed on an older error.
        errno = 0;
        if (std::fwrite(json.data(), 1, json.size(), file_) != json.size() ||
            std::fputc('\n', file_) == EOF)
            fail(errno);
    }
    if (memory_) lines_.push_back(json);
}

void Trace::flush() {
    if (file_ && !failed() && std::fflush(file_) != 0) fail(errno);
}

bool Trace::close(std::string* error) {
    if (file_) {
        errno = 0;
        if (std::fflush(file_) != 0 || std::ferror(file_)) fail(errno);
        errno = 0;
        if (std::fclose(file_) != 0) fail(errno);
        // Null keeps the destructor from closing it twice.
        file_ = nullptr;
    }
    if (failed() && error) *error = error_;
    return !failed();
}

}  // namespace velkoran
