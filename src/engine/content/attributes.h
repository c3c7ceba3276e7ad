// Typed reading of an element's attributes. A malformed value throws ContentError; an absent one is nothing.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/element.h"
#include "engine/properties.h"

namespace engine {

class Attributes {
 public:
  explicit Attributes(const Element& element) : element_(element), read_(element.attributes.size()) {}

  std::optional<std::string> Text(std::string_view name);
  std::string Required(std::string_view name);
  std::optional<std::string> Path(std::string_view name);  // as a whole resource path
  std::optional<bool> Flag(std::string_view name);
  std::optional<double> Number(std::string_view name);
  std::optional<int> Count(std::string_view name);
  std::optional<std::vector<double>> Numbers(std::string_view name, std::size_t least, std::size_t most);
  std::optional<Vec2> Pair(std::string_view name);  // one number stands for both
  std::optional<Rect> Box(std::string_view name);
  std::optional<Blend> BlendMode();

  template <typename T>
  std::optional<T> Choice(std::string_view name,
                          std::initializer_list<std::pair<std::string_view, T>> choices) {
    const auto word = Text(name);
    if (!word) return std::nullopt;
    for (const auto& [text, value] : choices) {
      if (text == *word) return value;
    }
    Reject(name, "is not a known word");
  }

  // Those that nothing has asked for yet.
  std::vector<Element::Attribute> Unread() const;
  void RejectUnread() const;
  [[noreturn]] void Reject(std::string_view name, std::string_view why) const;

 private:
  const Element& element_;
  std::vector<bool> read_;
};

// Numbers between blanks or commas; nothing if any word is not one.
std::optional<std::vector<double>> ParseNumbers(std::string_view text);

}  // namespace engine
