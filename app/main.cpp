// velkoran: the program. See --help for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = velkoran::parse_options(args, &error);
    if (!options) {
        std::fprintf(stderr, "velkoran: %s\n", error.c_str());
        return 2;
    }
    return velkoran::run_program(*options);
}
