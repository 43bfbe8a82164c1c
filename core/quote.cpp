/*
 * Copies text byte by byte into a quoted form, counting characters rather than bytes towards the
 * limit.
 */
#include "core/quote.h"

#include <cstdio>

namespace velkoran {

std::string quote_text(std::string_view s) {
    constexpr std::size_t kMax = 80;
    std::string out = "'";
    std::size_t shown = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const bool control = c < 0x20 || c == 0x7f;
        const bool continuation = (c & 0xC0) == 0x80;  // goes with the character before it
        // Tested only where a character starts, so the 80th keeps its continuation bytes, and a
        // text of exactly 80 gets no dots.
        if (!continuation && shown == kMax) {
            out += "...";
            break;
        }
        if (control) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
        if (!continuation) ++shown;
    }
    out += '\'';
    return out;
}

}  // namespace velkoran
