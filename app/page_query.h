#pragma once
// The web page's address query ("?level=20&seed=7") as command-line arguments, so the page
// starts the game exactly as `velkoran --level 20 --seed 7` would. Only the run's own options
// pass (level, screen, seed, invincible, no-ads) and only values made of letters, digits, '_' and
// '-': the address is outside input and must not reach files or anything else.
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// Arguments for parse_options(); anything else in the query is ignored.
std::vector<std::string> args_from_query(std::string_view query);

}  // namespace velkoran
