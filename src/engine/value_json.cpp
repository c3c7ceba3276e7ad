#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/value.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr int MAX_NESTING = 100;  // so that a damaged file cannot exhaust the stack
constexpr double MAX_EXACT_WHOLE = 0x1p53;

std::optional<Value> Import(const Json& json, int nesting) {
  if (json.is_discarded() || nesting > MAX_NESTING) return std::nullopt;
  if (json.is_null()) return Value();
  if (json.is_boolean()) return Value(json.get<bool>());
  if (json.is_number()) return Value(json.get<double>());
  if (json.is_string()) return Value(json.get<std::string>());
  Value container = json.is_array() ? Value(Value::List()) : Value(Value::Table());
  for (auto entry = json.begin(); entry != json.end(); ++entry) {
    auto item = Import(*entry, nesting + 1);
    if (!item) return std::nullopt;
    if (json.is_array()) {
      container.Append(std::move(*item));
    } else if (!item->IsNull()) {
      container[entry.key()] = std::move(*item);
    }
  }
  return container;
}

// Of anything but a list or a table.
Json Scalar(const Value& value) {
  if (const auto flag = value.Bool()) return *flag;
  if (auto text = value.Text()) return std::move(*text);
  if (const auto number = value.Number()) {
    const bool whole = *number == std::floor(*number) && std::abs(*number) < MAX_EXACT_WHOLE;
    return whole ? Json(static_cast<std::int64_t>(*number)) : Json(*number);
  }
  return Json();
}

// Writes what the library would write for the whole value as one tree, without building that tree: a save
// writes the whole profile, and the tree cost more than the writing. Every scalar goes through the library's
// own writer.
void Write(const Value& value, nlohmann::detail::serializer<Json>& scalars, std::string& out) {
  bool first = true;
  if (value.IsList()) {
    out += '[';
    for (const Value& item : value.Items()) {
      if (!std::exchange(first, false)) out += ',';
      Write(item, scalars, out);
    }
    out += ']';
  } else if (value.IsTable()) {
    out += '{';
    for (const auto& [key, field] : value.Fields()) {
      if (field.IsNull()) continue;
      if (!std::exchange(first, false)) out += ',';
      scalars.dump(Json(key), false, false, 0);
      out += ':';
      Write(field, scalars, out);
    }
    out += '}';
  } else {
    scalars.dump(Scalar(value), false, false, 0);
  }
}

}  // namespace

std::optional<Value> Value::FromJson(std::string_view json) {
  return Import(Json::parse(json, nullptr, false), 0);
}

std::string Value::ToJson() const {
  std::string out;
  nlohmann::detail::serializer<Json> scalars(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                                             Json::error_handler_t::replace);
  Write(*this, scalars, out);
  return out;
}

}  // namespace engine
