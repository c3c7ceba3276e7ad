#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/value.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Serializer = nlohmann::detail::serializer<Json>;

constexpr int MAX_NESTING = 100;  // so that a damaged file cannot exhaust the stack
constexpr double MAX_EXACT_WHOLE = 0x1p53;

// A null field of a table is dropped, or, where `strict`, refused.
std::optional<Value> Import(const Json& json, int nesting, bool strict) {
  if (json.is_discarded() || nesting > MAX_NESTING) return std::nullopt;
  if (json.is_null()) return Value();
  if (json.is_boolean()) return Value(json.get<bool>());
  if (json.is_number()) return Value(json.get<double>());
  if (json.is_string()) return Value(json.get<std::string>());
  Value container = json.is_array() ? Value(Value::List()) : Value(Value::Table());
  for (auto entry = json.begin(); entry != json.end(); ++entry) {
    auto item = Import(*entry, nesting + 1, strict);
    if (!item || (strict && item->IsNull() && !json.is_array())) return std::nullopt;
    if (json.is_array()) {
      container.Append(std::move(*item));
    } else if (!item->IsNull()) {
      container[entry.key()] = std::move(*item);
    }
  }
  return container;
}

// Plain text needs no escaping, and is written as the library would write it. Anything else is left to the
// library: escapes, broken UTF-8, and numbers that are not whole.
bool IsPlain(std::string_view text) {
  return std::ranges::all_of(text,
                             [](unsigned char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

void WriteText(const std::string& text, Serializer& library, std::string& out) {
  if (!IsPlain(text)) return library.dump(Json(text), false, false, 0);
  out += '"';
  out += text;
  out += '"';
}

void WriteScalar(const Value& value, Serializer& library, std::string& out) {
  if (const auto flag = value.Bool()) {
    out += *flag ? "true" : "false";
  } else if (const auto text = value.Text()) {
    WriteText(*text, library, out);
  } else if (const auto number = value.Number()) {
    if (*number == std::floor(*number) && std::abs(*number) < MAX_EXACT_WHOLE) {
      std::array<char, 24> digits;
      const auto end =
          std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::int64_t>(*number)).ptr;
      out.append(digits.data(), end);
    } else {
      library.dump(Json(*number), false, false, 0);
    }
  } else {
    out += "null";
  }
}

// Writes what the library would write for the whole value as one tree, without building that tree: a save
// writes the whole profile, and the tree cost more than the writing.
void Write(const Value& value, Serializer& library, std::string& out) {
  bool first = true;
  if (value.IsList()) {
    out += '[';
    for (const Value& item : value.Items()) {
      if (!std::exchange(first, false)) out += ',';
      Write(item, library, out);
    }
    out += ']';
  } else if (value.IsTable()) {
    out += '{';
    for (const auto& [key, field] : value.Fields()) {
      if (field.IsNull()) continue;
      if (!std::exchange(first, false)) out += ',';
      WriteText(key, library, out);
      out += ':';
      Write(field, library, out);
    }
    out += '}';
  } else {
    WriteScalar(value, library, out);
  }
}

}  // namespace

std::optional<Value> Value::FromJson(std::string_view json) {
  return Import(Json::parse(json, nullptr, false), 0, false);
}

std::optional<Value> Value::FromStoredJson(std::string_view json) {
  return Import(Json::parse(json, nullptr, false), 0, true);
}

std::string Value::ToJson() const {
  std::string out;
  Serializer library(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                     Json::error_handler_t::replace);
  Write(*this, library, out);
  return out;
}

}  // namespace engine
