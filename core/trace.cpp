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
    return true;
}

void Trace::write(const std::string& json) {
    if (file_) {
        std::fwrite(json.data(), 1, json.size(), file_);
        std::fputc('\n', file_);
    }
    if (memory_) lines_.push_back(json);
}

}  // namespace velkoran
