#pragma once
// Outside text quoted inside one-line error messages.
#include <string>
#include <string_view>

namespace velkoran {

// `s` between single quotes, cut to at most 80 characters ("..." follows when cut; a UTF-8
// character is never split) with control characters written as \xNN, so the message stays
// one line.
std::string quote_text(std::string_view s);

}  // namespace velkoran
