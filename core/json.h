#pragma once
// A small JSON writer for the trace and the state dump: whole numbers as whole numbers, other
// numbers in their shortest exact form, strings escaped, no pretty printing.
#include <string>
#include <string_view>

namespace velkoran {

void json_number(std::string& out, double v);
void json_string(std::string& out, std::string_view s);

// Builds one JSON object: JsonObject o; o.num("f", 3).str("ev", "tick"); o.finish();
class JsonObject {
  public:
    JsonObject() : out_("{") {}
    JsonObject& num(std::string_view key, double v);
    JsonObject& str(std::string_view key, std::string_view v);
    JsonObject& raw(std::string_view key, std::string_view json);  // an already-written value
    std::string finish() {
        out_ += '}';
        return std::move(out_);
    }

  private:
    void key(std::string_view k);
    std::string out_;
    bool first_ = true;
};

}  // namespace velkoran
