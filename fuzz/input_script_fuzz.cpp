// The input-script parser on any bytes: it never crashes or overflows, a refusal always comes
// with a one-line message, and a script it accepts puts every touch somewhere on a screen.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/input_script.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "input script fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velkoran::InputEvent;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = velkoran::InputScript::parse(text, &error);
    if (!script) {
        if (error.empty()) fault("refused without a message");
        if (error.find('\n') != std::string::npos) fault("a message of more than one line");
        return 0;
    }
    // Look at the frames the lines name (and the frame after, where a tap is released).
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const long long f =
            std::strtoll(std::string(text.substr(start, end - start)).c_str(), nullptr, 10);
        start = end + 1;
        if (f < 1) continue;
        for (long long g : {f, f < LLONG_MAX ? f + 1 : f}) {
            for (const InputEvent& e : script->events(g)) {
                if (!std::isfinite(e.x) || !std::isfinite(e.y)) fault("a touch off every screen");
            }
        }
    }
    return 0;
}
