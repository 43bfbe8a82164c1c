#include "app/share_link.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/zlib/raw_deflate.h"

namespace velkoran {

std::string pack_run(const RunRecord& run) {
    return base64url_encode(deflate_raw(run_text(run)));
}

std::string run_link(const RunRecord& run, const char* page_url) {
    std::string page = page_url && *page_url ? page_url : "http://127.0.0.1:8080/";
    // Any query or fragment of the page's own goes: the run is the whole query.
    page.resize(std::min(page.find_first_of("?#"), page.size()));
    return page + "?watch=" + pack_run(run);
}

std::optional<RunRecord> unpack_run(std::string_view link, std::string* why) {
    const std::string_view payload = link_payload(link);
    if (payload.empty()) {
        *why = "the link holds no run";
        return std::nullopt;
    }
    if (payload.size() > kMaxLinkChars) {
        *why = "the link is longer than any run's";
        return std::nullopt;
    }
    const auto packed = base64url_decode(payload);
    if (!packed) {
        *why = "the link is not a packed run (it holds letters base64url has not)";
        return std::nullopt;
    }
    std::string err;
    const auto text = inflate_raw(*packed, kMaxRunBytes, &err);
    if (!text) {
        *why = "the link's run " + err;
        return std::nullopt;
    }
    return read_run_text(*text, why);
}

std::optional<RunRecord> run_to_watch(const std::string& arg, std::string* why) {
    struct stat st {};
    if (::stat(arg.c_str(), &st) != 0) return unpack_run(arg, why);
    if (!S_ISREG(st.st_mode)) {
        *why = arg + " is not a file";
        return std::nullopt;
    }
    // A kept run is at most kMaxRunBytes, a link far less: anything larger is neither.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxRunBytes) {
        *why = arg + " is larger than any run";
        return std::nullopt;
    }
    std::ifstream in(arg, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        *why = "cannot read " + arg;
        return std::nullopt;
    }
    if (text.size() > kMaxRunBytes) {
        *why = arg + " is larger than any run";
        return std::nullopt;
    }
    if (text.starts_with("#")) return read_run_text(text, why);
    return unpack_run(text, why);
}

}  // namespace velkoran
