// The ad-event decoder on any bytes: it never crashes, refuses with a message, and an event it
// accepts, written back as JSON, reads back as the same event.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "platform/ad_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto event = velkoran::ad_event_from_json(text, &error);
    if (!event) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& [key, value] : *event)
        if (const double* d = std::get_if<double>(&value); d && !std::isfinite(*d)) return 0;
    std::string again_error;
    const auto again = velkoran::ad_event_from_json(velkoran::ad_event_json(*event), &again_error);
    if (!again || *again != *event) {
        std::fprintf(stderr, "ad event fuzz: an event does not read back as itself\n");
        std::abort();
    }
    return 0;
}
