#pragma once
// Raw deflate (RFC 1951, no zlib or gzip wrapper): what a browser's CompressionStream calls
// "deflate-raw", so a link packed on the desktop opens in the page and the other way round.
// Desktop only (zlib); the page uses the browser's own streams.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velkoran {

std::string deflate_raw(std::string_view bytes);
// The inflated bytes; nothing (and *error says why) when the input is not whole raw deflate,
// has bytes after its end, or inflates to more than `max_out` bytes (inflating stops there,
// so a small input that would grow huge costs no more than `max_out`).
std::optional<std::string> inflate_raw(std::string_view bytes, std::size_t max_out,
                                       std::string* error);

}  // namespace velkoran
