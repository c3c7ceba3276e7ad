#include "engine/content/icon_set.h"

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr std::string_view BODY_KEY = "\"body\"";
constexpr std::string_view OWN_FILL = " fill=\"currentColor\"";
constexpr char UNKNOWN_ICON[] = R"(<path d="M256 56a200 200 0 1 0 1 0zm0 90a110 110 0 1 1-1 0z"/>)";

std::size_t ClosingQuote(std::string_view json, std::size_t open) {
  auto at = json.find('"', open + 1);
  while (at != json.npos && json[at - 1] == '\\') at = json.find('"', at + 1);
  return at;
}

}  // namespace

// An entry reads `"name": { "body": "<path .../>" }`, so the walk need only hop from string to string.
void IconSet::Index() {
  // Set before the file is read, so an unreadable file leaves an empty index and is not tried
  // again.
  places_.emplace();
  const std::optional<std::string> text = ReadFile(file_);
  if (!text) return;
  const std::string_view json = *text;
  std::string_view name;
  std::string_view key;
  for (auto open = json.find('"'); open != json.npos;) {
    const auto close = ClosingQuote(json, open);
    if (close == json.npos) return;
    const std::string_view quoted = json.substr(open, close - open + 1);
    // Three strings in a row are held: at "<path/>" in "home": {"body": "<path/>"}, `key` is
    // "body" and `name` is "home". The place leaves out the quotes.
    if (key == BODY_KEY && !name.empty())
      (*places_)[std::string(name.substr(1, name.size() - 2))] = {open + 1, close - open - 1};
    name = key;
    key = quoted;
    open = json.find('"', close + 1);
  }
}

bool IconSet::Require(const std::string& name) {
  if (!places_) Index();
  if (places_->contains(name)) return true;
  log_.Miss("icon", name);
  return false;
}

std::string IconSet::Shape(const std::string& name) {
  if (!Require(name)) return UNKNOWN_ICON;
  const auto [known, added] = shapes_.try_emplace(name);
  if (!added) return known->second;
  const Place place = places_->at(name);
  std::string shape = ReadFilePart(file_, place.offset, place.length).value_or("");
  if (shape.size() != place.length) {
    log_.Miss("icon", name);
    // Removes the empty entry made above, which later calls would take for the shape.
    shapes_.erase(known);
    return UNKNOWN_ICON;
  }
  // Turns the JSON's \" back into plain quotes, which the search below relies on.
  std::erase(shape, '\\');
  for (auto at = shape.find(OWN_FILL); at != shape.npos; at = shape.find(OWN_FILL, at))
    shape.erase(at, OWN_FILL.size());
  return known->second = shape;
}

}  // namespace engine
