#include "core/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velkoran {

void json_number(std::string& out, double v) {
    if (!std::isfinite(v)) {  // JSON has no infinities; never expected, but keep the line valid
        out += "null";
        return;
    }
    if (v == 0) v = 0;  // no "-0"
    // Whole numbers are written as whole numbers ("frame":1000000, never 1e+06): readers that
    // expect integers take them as they are. Reals keep the shortest form that reads back
    // exactly.
    char buf[400];  // the longest whole double in fixed notation has 309 digits
    const auto res = v == std::trunc(v)
                         ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

void json_string(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonObject::key(std::string_view k) {
    if (!first_) out_ += ',';
    first_ = false;
    json_string(out_, k);
    out_ += ':';
}

JsonObject& JsonObject::num(std::string_view k, double v) {
    key(k);
    json_number(out_, v);
    return *this;
}

JsonObject& JsonObject::str(std::string_view k, std::string_view v) {
    key(k);
    json_string(out_, v);
    return *this;
}

JsonObject& JsonObject::raw(std::string_view k, std::string_view json) {
    key(k);
    out_ += json;
    return *this;
}

}  // namespace velkoran
