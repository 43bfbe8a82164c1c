/*
 * Turns keys, pad buttons and axes into script names and back. Each table is indexed by its enum's
 * value, so both directions depend on the table and the enum keeping the same order.
 */
#include "platform/keys.h"

#include <array>

namespace velkoran {
namespace {
// Key::Down is 12 and kNames[12] is "down". A new key needs its name at the same position; a name
// left out still compiles and leaves an empty last entry.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "left", "right", "up",     "space", "enter", "p",     "s",   "e",
    "q",    "f1",    "escape", "tab",   "down",  "pause", "back"};
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "a", "b", "x", "y", "back", "start", "lb", "rb", "up", "down", "left", "right"};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {"leftx",  "lefty", "rightx",
                                                                    "righty", "lt",    "rt"};

// The match is exact and case-sensitive: "Up" finds nothing. E cannot be deduced from the
// arguments, so callers name it.
template <typename E, std::size_t N>
std::optional<E> find_name(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
}  // namespace

std::string_view key_name(Key key) {
    // Count is no valid argument, as it would index one past the end.
    return kNames[static_cast<std::size_t>(key)];
}

std::optional<Key> key_from_name(std::string_view name) {
    return find_name<Key>(kNames, name);
}

std::string_view pad_button_name(PadButton b) {
    return kButtonNames[static_cast<std::size_t>(b)];
}

std::optional<PadButton> pad_button_from_name(std::string_view name) {
    // "back" is also a key's name; here it gives PadButton::Back.
    return find_name<PadButton>(kButtonNames, name);
}

std::string_view pad_axis_name(PadAxis a) {
    return kAxisNames[static_cast<std::size_t>(a)];
}

std::optional<PadAxis> pad_axis_from_name(std::string_view name) {
    return find_name<PadAxis>(kAxisNames, name);
}

}  // namespace velkoran
