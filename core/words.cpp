#include "core/words.h"

#include <algorithm>

namespace velkoran {

std::vector<std::string_view> split_words(std::string_view line, std::string_view blanks) {
    std::vector<std::string_view> out;
    std::size_t i = line.find_first_not_of(blanks);
    while (i != std::string_view::npos) {
        const std::size_t j = std::min(line.find_first_of(blanks, i), line.size());
        out.push_back(line.substr(i, j - i));
        i = line.find_first_not_of(blanks, j);
    }
    return out;
}

}  // namespace velkoran
