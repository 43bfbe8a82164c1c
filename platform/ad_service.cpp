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

namespace {

// Reads the event straight from the parser's calls, keeping only the object's own numbers and
// texts: nested values pass by without being built, and nesting past kAdEventMaxDepth or more
// than kAdEventMaxMembers members ends the reading, so an event costs what it holds.
class AdEventReader final : public nlohmann::json_sax<nlohmann::json> {
  public:
    AdEvent event;
    const char* why = nullptr;  // set when the text is refused for what it holds
    bool object_seen() const { return object_; }

    bool null() override { return other(); }
    bool boolean(bool) override { return other(); }
    bool number_integer(number_integer_t v) override { return number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t& v) override {
        if (member()) event[key_] = std::move(v);
        return top_ok();
    }
    bool binary(binary_t&) override { return other(); }
    bool start_object(std::size_t) override {
        if (depth_ == 0) object_ = true;
        if (member()) event.erase(key_);
        return deeper();
    }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            if (++members_ > kAdEventMaxMembers) return refuse("too many members");
            key_ = std::move(k);
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (member()) event.erase(key_);
        return deeper();
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // A value of the object itself (not one nested deeper).
    bool member() const { return depth_ == 1; }
    // Anything at the top but an object is refused.
    bool top_ok() { return depth_ != 0 || refuse("not a JSON object"); }
    bool number(double v) {
        if (member()) event[key_] = v;
        return top_ok();
    }
    // A member the game would not read is left out (a later one of the same name replaces
    // an earlier, as JSON readers do).
    bool other() {
        if (member()) event.erase(key_);
        return top_ok();
    }
    bool deeper() {
        if (depth_ == 0 && !object_) return refuse("not a JSON object");
        if (++depth_ > kAdEventMaxDepth) return refuse("nested too deep");
        return true;
    }
    bool refuse(const char* reason) {
        why = reason;
        return false;
    }

    int depth_ = 0;
    bool object_ = false;
    std::size_t members_ = 0;
    std::string key_;
};

}  // namespace

std::optional<AdEvent> ad_event_from_json(std::string_view json, std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<AdEvent> {
        if (error) *error = why;
        return std::nullopt;
    };
    AdEventReader reader;
    // No exceptions: a syntax error or a refusal ends the reading with false.
    const bool ok = nlohmann::json::sax_parse(json.begin(), json.end(), &reader,
                                              nlohmann::json::input_format_t::json, true);
    if (reader.why) return fail(reader.why);
    if (!ok) return fail("not valid JSON");
    if (!reader.object_seen()) return fail("not a JSON object");
    return std::move(reader.event);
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
