#include "platform/keys.h"

#include <array>

namespace velkoran {
namespace {
constexpr std::array<std::string_view, kKeyCount> kNames = {"left", "right", "up", "space", "enter",
                                                            "p",    "s",     "e",  "q",     "f1"};
}

std::string_view key_name(Key key) {
    return kNames[static_cast<std::size_t>(key)];
}

std::optional<Key> key_from_name(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace velkoran
