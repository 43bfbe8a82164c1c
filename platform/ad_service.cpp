#include "platform/ad_service.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace velkoran {

std::optional<double> ad_number(const AdEvent& e, std::string_view key) {
    const auto it = e.find(key);
    if (it == e.end()) return std::nullopt;
    if (const double* v = std::get_if<double>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string_view> ad_text(const AdEvent& e, std::string_view key) {
    const auto it = e.find(key);
    if (it == e.end()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<AdEvent> ad_event_from_json(std::string_view json, std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<AdEvent> {
        if (error) *error = why;
        return std::nullopt;
    };
    // No exceptions: a syntax error gives a discarded value.
    const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    AdEvent e;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number())
            e[key] = value.get<double>();
        else if (value.is_string())
            e[key] = value.get<std::string>();
    }
    return e;
}

std::string ad_event_json(const AdEvent& e) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : e) {
        if (const double* v = std::get_if<double>(&value)) {
            if (std::isfinite(*v) && *v == std::trunc(*v) && std::fabs(*v) < 9e15)
                doc[key] = static_cast<std::int64_t>(*v);  // whole numbers as whole numbers
            else if (std::isfinite(*v))
                doc[key] = *v;
            else
                doc[key] = nullptr;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // Texts from outside may hold broken UTF-8: replace it rather than fail.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void debug_output(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace velkoran
