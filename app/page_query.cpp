#include "app/page_query.h"

#include <algorithm>

namespace velkoran {

namespace {

bool plain(std::string_view v) {
    return !v.empty() && v.size() <= 32 && std::all_of(v.begin(), v.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

std::vector<std::string> args_from_query(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> args;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const auto eq = pair.find('=');
        const std::string_view name = pair.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        if (name == "invincible" || name == "no-ads" || name == "no-ghost") {
            if (value.empty() || value == "1") args.push_back("--" + std::string(name));
        } else if ((name == "level" || name == "screen" || name == "seed") && plain(value)) {
            args.push_back("--" + std::string(name));
            args.emplace_back(value);
        }
    }
    return args;
}

}  // namespace velkoran
