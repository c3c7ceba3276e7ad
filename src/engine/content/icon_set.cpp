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
  json_ = ReadFile(file_).value_or("");
  const std::string_view json = *json_;
  std::string_view name;
  std::string_view key;
  for (auto open = json.find('"'); open != json.npos;) {
    const auto close = ClosingQuote(json, open);
    if (close == json.npos) return;
    const std::string_view quoted = json.substr(open, close - open + 1);
    if (key == BODY_KEY && !name.empty()) {
      bodies_[name.substr(1, name.size() - 2)] = quoted.substr(1, quoted.size() - 2);
    }
    name = key;
    key = quoted;
    open = json.find('"', close + 1);
  }
}

bool IconSet::Require(const std::string& name) {
  if (!json_) Index();
  if (bodies_.contains(name)) return true;
  log_.Miss("icon", name);
  return false;
}

std::string IconSet::Shape(const std::string& name) {
  if (!Require(name)) return UNKNOWN_ICON;
  std::string shape(bodies_[name]);
  std::erase(shape, '\\');
  for (auto at = shape.find(OWN_FILL); at != shape.npos; at = shape.find(OWN_FILL, at))
    shape.erase(at, OWN_FILL.size());
  return shape;
}

}  // namespace engine
