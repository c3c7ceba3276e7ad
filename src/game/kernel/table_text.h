// A table written out for the log, one field a line.
#pragma once

#include <string>
#include <string_view>

#include "engine/value.h"

namespace game {

// A list counts as a table with the keys 1, 2, ... Any other value gives "".
std::string TableToString(const engine::Value& table, int depth = 0, std::string_view line_end = "\n",
                          std::string_view indent = "\t");

}  // namespace game
