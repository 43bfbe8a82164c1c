#pragma once
// The web build's libc++ (emscripten 3.1.6) has std::to_chars / std::from_chars for integers
// only. The web build includes this in every C++ file, so the code written against the
// standard compiles unchanged: the double forms with the same contract, the shortest text that
// reads back (fixed or scientific, fixed on a tie) and no leading spaces, '+' or hex on input.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if !defined(__cpp_lib_to_chars)
namespace std {

namespace velkoran_charconv {

// Copies a C string into [first, last) as to_chars reports it.
inline to_chars_result put(char* first, char* last, const char* text) {
    const size_t n = strlen(text);
    if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
    memcpy(first, text, n);
    return {first + n, errc()};
}

// The fewest significant digits that read back, and that form in scientific and fixed notation.
inline void shortest(double v, char (&sci)[40], char (&fixed)[400]) {
    int digits = 1;
    for (; digits < 17; ++digits) {
        snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
        if (strtod(sci, nullptr) == v) break;
    }
    snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
    const char* e = strchr(sci, 'e');
    const int exponent = e ? atoi(e + 1) : 0;
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    snprintf(fixed, sizeof fixed, "%.*f", decimals, v);
}

}  // namespace velkoran_charconv

inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
    char sci[40], fixed[400];
    if (fmt == chars_format::hex) {
        snprintf(sci, sizeof sci, "%a", v);
        const char* p = sci[0] == '-' ? sci + 1 : sci;  // to_chars writes no "0x"
        char out[40];
        snprintf(out, sizeof out, "%s%s", sci[0] == '-' ? "-" : "", p + 2);
        return velkoran_charconv::put(first, last, out);
    }
    velkoran_charconv::shortest(v, sci, fixed);
    if (fmt == chars_format::fixed) return velkoran_charconv::put(first, last, fixed);
    if (fmt == chars_format::scientific) return velkoran_charconv::put(first, last, sci);
    const bool use_fixed = strlen(fixed) <= strlen(sci) && strtod(fixed, nullptr) == v;
    return velkoran_charconv::put(first, last, use_fixed ? fixed : sci);
}

inline to_chars_result to_chars(char* first, char* last, double v) {
    return to_chars(first, last, v, chars_format::general);
}

inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt,
                                int precision) {
    char buf[400];
    const char* pattern = fmt == chars_format::fixed        ? "%.*f"
                          : fmt == chars_format::scientific ? "%.*e"
                          : fmt == chars_format::hex        ? "%.*a"
                                                            : "%.*g";
    snprintf(buf, sizeof buf, pattern, precision, v);
    return velkoran_charconv::put(first, last, buf);
}

inline from_chars_result from_chars(const char* first, const char* last, double& v) {
    const string text(first, last);
    const bool bad_start =
        text.empty() || text[0] == '+' || isspace(static_cast<unsigned char>(text[0]));
    if (bad_start) return {first, errc::invalid_argument};
    // from_chars reads "0x10" as 0 and stops at the x; strtod would read it as hex.
    const size_t hex = text.find_first_of("xX");
    const string digits = hex == string::npos ? text : text.substr(0, hex);
    char* end = nullptr;
    const double parsed = strtod(digits.c_str(), &end);
    if (end == digits.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - digits.c_str());
    if (parsed == HUGE_VAL || parsed == -HUGE_VAL) return {ptr, errc::result_out_of_range};
    v = parsed;
    return {ptr, errc()};
}

}  // namespace std
#endif
