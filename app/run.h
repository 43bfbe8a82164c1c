#pragma once
#include "app/options.h"

namespace velkoran {

// Runs the program as the options say; returns the exit status (0 fine, 1 cannot run here,
// 2 bad arguments or input).
int run_program(const Options& options);

}  // namespace velkoran
