#pragma once
// The event trace: one JSON object a line, each with the frame "f" and the event "ev".
// It is how tests, replays and bug reports see what happened, so the field names are the
// game's own.
#include <cstdio>
#include <string>
#include <vector>

namespace velkoran {

class Trace {
  public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Writes to a file; returns false with *error set (and the system's reason) when it cannot
    // be opened.
    bool open(const std::string& path, std::string* error);
    // Keeps the lines in memory (for tests).
    void keep_in_memory() { memory_ = true; }

    bool enabled() const { return file_ != nullptr || memory_; }
    // `json` is a complete object that already holds "f" and "ev".
    void write(const std::string& json);

    // Hands what was written so far to the system, so it outlives a crash of the program.
    void flush();

    // True once a write to the file has failed (a full disk): the run should end, and close()
    // reports why. Nothing more is written after a failure.
    bool failed() const { return !error_.empty(); }
    // Flushes and closes the file; false with *error set when any write or the close failed.
    bool close(std::string* error);

    const std::vector<std::string>& lines() const { return lines_; }

  private:
    void fail(int err);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
    bool memory_ = false;
    std::vector<std::string> lines_;
};

}  // namespace velkoran
