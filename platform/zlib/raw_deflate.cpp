#include "platform/zlib/raw_deflate.h"

#include <zlib.h>

namespace velkoran {

std::string deflate_raw(std::string_view bytes) {
    z_stream z{};
    // -15: raw deflate with the full window; level 9 and memory level 9: a link is small.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(rc == Z_STREAM_END ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}

std::optional<std::string> inflate_raw(std::string_view bytes, std::size_t max_out,
                                       std::string* error) {
    const auto fail = [error](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return fail("cannot start inflating");
    std::string out;
    char buf[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const std::size_t got = sizeof buf - z.avail_out;
        if (out.size() + got > max_out) {
            inflateEnd(&z);
            return fail("it unpacks to more than a run can hold");
        }
        out.append(buf, got);
        if (rc == Z_OK && got == 0 && z.avail_in == 0) break;  // cut short: no more input
    }
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return fail("it is cut short or damaged");
    return out;
}

}  // namespace velkoran
