#pragma once
// std::to_chars / std::from_chars for doubles, also where the standard library lacks them (the
// web build's libc++ has only the integer forms). The fallback keeps their contract: the
// shortest text that reads back as the same value, and no leading spaces, '+' or hex on input.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace velkoran {

inline char* real_to_chars(char* first, char* last, double v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::to_chars(first, last, v).ptr;
#else
    // The fewest significant digits that read back, then the shorter of the scientific and
    // the fixed form (fixed on a tie), as std::to_chars chooses.
    char sci[40], fixed[400];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
        if (std::strtod(sci, nullptr) == v) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
    const char* e = std::strchr(sci, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, v);
    const char* best =
        std::strlen(fixed) <= std::strlen(sci) && std::strtod(fixed, nullptr) == v ? fixed : sci;
    char* out = first;
    for (const char* p = best; *p && out < last; ++p) *out++ = *p;
    return out;
#endif
}

inline std::from_chars_result real_from_chars(const char* first, const char* last, double& v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, v);
#else
    const std::string text(first, last);
    const bool bad_start = text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t' ||
                           text[0] == '\n' || text[0] == '\r' || text[0] == '\f' || text[0] == '\v';
    if (bad_start || text.find_first_of("xX") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (parsed == HUGE_VAL || parsed == -HUGE_VAL) return {ptr, std::errc::result_out_of_range};
    v = parsed;
    return {ptr, std::errc()};
#endif
}

}  // namespace velkoran
