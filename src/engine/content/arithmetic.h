// The arithmetic that content may hold in braces: "95 * (i - 3)".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Answers a variable's text, or null.
using VariableLookup = std::function<const std::string*(std::string_view name)>;

// Throws std::invalid_argument for a malformed formula, or one without a finite value.
double Evaluate(std::string_view formula, const VariableLookup& lookup);

// To four decimals at most, and whole numbers without any, so that they can be part of a name.
std::string NumberText(double number);

}  // namespace engine
