/*
 * Cuts text into trimmed pieces and numbers. The pieces are views, not copies, so the caller's
 * text has to outlive them.
 */
#include "engine/content/words.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(BLANKS);
  // Text of nothing but blanks has no first character to start from, and gives an empty view.
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// Empty pieces are dropped, so "a;; b ;" split at ";" gives just "a" and "b".
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const auto end = std::min(text.find_first_of(separators, at), text.size());
    if (const auto piece = Trim(text.substr(at, end - at)); !piece.empty()) pieces.push_back(piece);
    at = end + 1;
  }
  return pieces;
}

std::optional<double> ParseNumber(std::string_view text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number);
  // The whole text has to be a number, so "1.6s" fails. from_chars also accepts "inf" and "nan",
  // which the last test keeps out.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace engine
