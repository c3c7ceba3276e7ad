#include <cmath>
#include <nlohmann/json.hpp>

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

Json Export(const Value& value) {
  if (const auto flag = value.Bool()) return *flag;
  if (auto text = value.Text()) return std::move(*text);
  if (const auto number = value.Number()) {
    const bool whole = *number == std::floor(*number) && std::abs(*number) < MAX_EXACT_WHOLE;
    return whole ? Json(static_cast<std::int64_t>(*number)) : Json(*number);
  }
  Json json = value.IsList() ? Json::array() : value.IsTable() ? Json::object() : Json();
  for (const Value& item : value.Items()) json.push_back(Export(item));
  for (const auto& [key, field] : value.Fields()) {
    if (!field.IsNull()) json[key] = Export(field);
  }
  return json;
}

}  // namespace

std::optional<Value> Value::FromJson(std::string_view json) {
  return Import(Json::parse(json, nullptr, false), 0);
}

std::string Value::ToJson() const {
  return Export(*this).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
