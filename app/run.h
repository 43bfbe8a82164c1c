#pragma once
#include "app/options.h"

namespace velkoran {

// Runs the program as the options say; returns the exit status: 0 fine, 1 cannot run here or
// an output failed to be written, 2 bad arguments, input or output paths (before the first
// frame), 128 + the signal's number when a signal ended the run.
int run_program(const Options& options);

}  // namespace velkoran
