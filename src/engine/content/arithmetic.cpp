/*
 * Evaluates a formula while reading it, without building a tree. Sum calls Product and Product
 * calls Factor, which gives the operators their precedence, and Factor goes back to Sum for
 * brackets. They all consume rest_ from the front, and any error leaves as std::invalid_argument.
 */
#include "engine/content/arithmetic.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "engine/content/words.h"
#include "engine/format.h"
#include "engine/geometry.h"
#include "engine/random.h"

namespace engine {
namespace {

constexpr std::size_t MAX_FORMULA_LENGTH = 1000;  // which also bounds the parser's recursion

double StableRandom(double n) {
  // The number's own bits are the seed, so no state is carried between calls. Adding 0.0 turns
  // -0.0 into 0.0, which would otherwise have other bits and another result.
  return Random(Random(std::bit_cast<std::uint64_t>(n + 0.0)).Int(0, 1 << 30)).Unit();
}

// There is at least one argument, since Named reads one before it looks for a comma; min and max
// depend on that.
double Call(std::string_view function, const std::vector<double>& arguments) {
  if (function == "min") return std::ranges::min(arguments);
  if (function == "max") return std::ranges::max(arguments);
  if (arguments.size() == 1) {
    const double x = arguments.front();
    if (function == "floor") return std::floor(x);
    if (function == "abs") return std::abs(x);
    if (function == "sqrt") return std::sqrt(x);
    if (function == "sin") return std::sin(x);
    if (function == "cos") return std::cos(x);
    if (function == "rand") return StableRandom(x);
  }
  throw std::invalid_argument(Format("there is no function {} of {} numbers", function, arguments.size()));
}

class Parser {
 public:
  Parser(std::string_view formula, const VariableLookup& lookup) : rest_(formula), lookup_(lookup) {}

  double Whole() {
    const double value = Sum();
    if (!Trim(rest_).empty()) throw std::invalid_argument(Format("unexpected '{}'", rest_));
    return value;
  }

 private:
  bool Take(char sign) {
    // Blanks go even when the sign is not there. Factor and Literal rely on it, as they look at
    // the first character directly.
    rest_ = Trim(rest_);
    if (!rest_.starts_with(sign)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  void Close() {
    if (!Take(')')) throw std::invalid_argument("')' is missing");
  }

  double Sum() {
    // Works from left to right: "10 - 4 - 3" is 3.
    for (double value = Product();;) {
      if (Take('+')) {
        value += Product();
      } else if (Take('-')) {
        value -= Product();
      } else {
        return value;
      }
    }
  }

  double Product() {
    for (double value = Factor();;) {
      if (Take('*')) {
        value *= Factor();
      } else if (Take('/')) {
        value /= Factor();
      } else if (Take('%')) {
        // The result has the sign of the left side: -7 % 3 is -1.
        value = std::fmod(value, Factor());
      } else {
        return value;
      }
    }
  }

  double Factor() {
    // The minus binds to the one factor after it, and may be repeated.
    if (Take('-')) return -Factor();
    if (Take('(')) {
      const double value = Sum();
      Close();
      return value;
    }
    return !rest_.empty() && std::isalpha(static_cast<unsigned char>(rest_.front())) ? Named() : Literal();
  }

  double Literal() {
    double value = 0;
    const auto result = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (result.ec != std::errc()) throw std::invalid_argument("a number is missing");
    rest_.remove_prefix(result.ptr - rest_.data());
    return value;
  }

  double Named() {
    const auto end =
        std::ranges::find_if(rest_, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
    const std::string_view name(rest_.begin(), end);
    rest_.remove_prefix(name.size());
    // Only the bracket tells a function from a variable, so the two may share a name.
    if (!Take('(')) return Variable(name);
    std::vector<double> arguments{Sum()};
    while (Take(',')) arguments.push_back(Sum());
    Close();
    return Call(name, arguments);
  }

  double Variable(std::string_view name) const {
    // Comes before the lookup, so a variable called pi is not seen.
    if (name == "pi") return PI;
    const std::string* text = lookup_(name);
    if (!text) throw std::invalid_argument(Format("there is no variable {}", name));
    const auto value = ParseNumber(*text);
    if (!value) throw std::invalid_argument(Format("{} is '{}', not a number", name, *text));
    return *value;
  }

  std::string_view rest_;
  const VariableLookup& lookup_;
};

}  // namespace

double Evaluate(std::string_view formula, const VariableLookup& lookup) {
  if (formula.size() > MAX_FORMULA_LENGTH) throw std::invalid_argument("the formula is too long");
  const double value = Parser(formula, lookup).Whole();
  // Only the end result is checked. "1 / 0" is refused here, but "1 / (1 / 0)" passes as 0.
  if (!std::isfinite(value)) throw std::invalid_argument("the result is not a number");
  return value;
}

// -0.00001 rounds to -0.0, and adding 0.0 makes that a plain 0 without a sign.
std::string NumberText(double number) { return Format("{}", std::round(number * 1e4) / 1e4 + 0.0); }

}  // namespace engine
