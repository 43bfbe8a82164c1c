#pragma once
// The words and numbers of one line of the game's own text formats: input scripts,
// recordings' headers, kept runs, the options.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace velkoran {

// The words of `line`, split at runs of the characters in `blanks` (by default spaces, tabs
// and the CR of a CRLF file).
std::vector<std::string_view> split_words(std::string_view line, std::string_view blanks = " \t\r");

// `s`, the whole of it, as a number: an integer in `base`, or a finite double. No spaces, no
// '+', nothing after it.
template <typename T>
bool parse_whole(std::string_view s, T& out, [[maybe_unused]] int base = 10) {
    const char* const end = s.data() + s.size();
    if constexpr (std::is_floating_point_v<T>) {
        const auto r = std::from_chars(s.data(), end, out);
        return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
    } else {
        const auto r = std::from_chars(s.data(), end, out, base);
        return r.ec == std::errc() && r.ptr == end;
    }
}

}  // namespace velkoran
