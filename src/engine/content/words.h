// Splitting the texts of content files into words and numbers.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view BLANKS = " \t\r\n";

std::string_view Trim(std::string_view text);
// The pieces between any of the separators, trimmed, without the empty ones.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators = BLANKS);
// The whole text as one finite number.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace engine
