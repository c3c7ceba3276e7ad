/*
 * Reads attributes as typed values and keeps track of which were asked for. Every typed reader
 * gets its value through Text, which marks it in read_; Unread and RejectUnread therefore belong
 * after the last read, or they would report attributes that are still to come.
 */
#include "engine/content/attributes.h"

#include "engine/assets.h"
#include "engine/content/words.h"
#include "engine/format.h"

namespace engine {

std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
  std::vector<double> numbers;
  for (const std::string_view word : Split(text, " ,\t\r\n")) {
    const auto number = ParseNumber(word);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<std::string> Attributes::Text(std::string_view name) {
  // read_ runs parallel to the element's attributes, so the element must outlive this object and
  // keep its list unchanged. Of two attributes with one name the first is read, and the second
  // stays unread.
  for (std::size_t i = 0; i < read_.size(); ++i) {
    if (element_.attributes[i].name != name) continue;
    read_[i] = true;
    return element_.attributes[i].value;
  }
  return std::nullopt;
}

std::string Attributes::Required(std::string_view name) {
  auto text = Text(name);
  if (!text) element_.Fail(Format("<{}> needs `{}`", element_.tag, name));
  return std::move(*text);
}

std::optional<std::string> Attributes::Path(std::string_view name) {
  const auto path = Text(name);
  if (!path) return std::nullopt;
  // A relative path starts at the folder of the element, not at assets/.
  return ResolvePath(*element_.folder, *path);
}

std::optional<bool> Attributes::Flag(std::string_view name) {
  return Choice<bool>(name, {{"0", false}, {"1", true}});
}

std::optional<double> Attributes::Number(std::string_view name) {
  const auto numbers = Numbers(name, 1, 1);
  if (!numbers) return std::nullopt;
  return numbers->front();
}

std::optional<int> Attributes::Count(std::string_view name) {
  constexpr double MAX_COUNT = 1e6;
  const auto number = Number(name);
  if (!number) return std::nullopt;
  // The range is checked before the cast, which is undefined for a double that an int cannot hold.
  // A fraction is cut off: 2.7 counts as 2.
  if (*number < 0 || *number > MAX_COUNT) Reject(name, "is not a count");
  return static_cast<int>(*number);
}

std::optional<std::vector<double>> Attributes::Numbers(std::string_view name, std::size_t least,
                                                       std::size_t most) {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  auto numbers = ParseNumbers(*text);
  // A word that is not a number and a wrong number of words end in the same message.
  if (!numbers || numbers->size() < least || numbers->size() > most) {
    Reject(name, least == most ? Format("needs {} number(s)", least)
                               : Format("needs {} to {} numbers", least, most));
  }
  return numbers;
}

std::optional<Vec2> Attributes::Pair(std::string_view name) {
  const auto numbers = Numbers(name, 1, 2);
  if (!numbers) return std::nullopt;
  // With one number, front and back are the same: "5" gives 5 by 5, "5 8" gives 5 by 8.
  return Vec2{numbers->front(), numbers->back()};
}

std::optional<Rect> Attributes::Box(std::string_view name) {
  const auto numbers = Numbers(name, 4, 4);
  if (!numbers) return std::nullopt;
  return Rect{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

std::optional<Blend> Attributes::BlendMode() {
  return Choice<Blend>("blend", {{"normal", Blend::NORMAL}, {"add", Blend::ADD}});
}

std::vector<Element::Attribute> Attributes::Unread() const {
  std::vector<Element::Attribute> unread;
  for (std::size_t i = 0; i < read_.size(); ++i) {
    if (!read_[i]) unread.push_back(element_.attributes[i]);
  }
  return unread;
}

void Attributes::RejectUnread() const {
  // Reject throws, so the first unread attribute is the one reported.
  for (const auto& attribute : Unread()) Reject(attribute.name, "is not an attribute of this element");
}

void Attributes::Reject(std::string_view name, std::string_view why) const {
  element_.Fail(Format("<{} {}=\"{}\"> {}", element_.tag, name, element_.Get(name), why));
}

}  // namespace engine
