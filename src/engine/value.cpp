/*
 * Holds one of six alternatives in a variant. The typed readers answer with nothing on a mismatch,
 * and `Get`, `At`, `Items` and `Fields` then refer to a shared empty object, so lookups can be
 * chained through data that is not there. `operator[]` and `EditItems` instead replace a value of
 * another type by an empty table or list before they write.
 */
#include "engine/value.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

template <typename T>
const T& Empty() {
  static const T empty;
  return empty;
}

template <typename T, typename Variant>
std::optional<T> Held(const Variant& data) {
  const T* held = std::get_if<T>(&data);
  return held ? std::optional(*held) : std::nullopt;
}

}  // namespace

Value::Value() = default;
Value::Value(bool flag) : data_(flag) {}
Value::Value(int number) : data_(static_cast<double>(number)) {}
Value::Value(double number) : data_(number) {}
// Without this, a literal would turn into a flag, since a pointer converts to bool before a string
// is considered.
Value::Value(const char* text) : data_(std::string(text)) {}
Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(List list) : data_(std::move(list)) {}
Value::Value(Table table) : data_(std::move(table)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value::~Value() = default;

// Taken by value, so `other` is complete before `data_` changes: a value can be assigned one of
// its own items.
Value& Value::operator=(Value other) noexcept {
  data_ = std::move(other.data_);
  return *this;
}

bool Value::operator==(const Value& other) const {
  if (!IsTable() || !other.IsTable()) return data_ == other.data_;
  for (const auto& [key, field] : Fields()) {
    if (field != other.Get(key)) return false;
  }
  // Shared keys were compared above; what is left are fields that only the other has, and null
  // ones count as absent.
  for (const auto& [key, field] : other.Fields()) {
    if (!field.IsNull() && !Has(key)) return false;
  }
  return true;
}

bool Value::IsNull() const { return std::holds_alternative<std::monostate>(data_); }
bool Value::IsList() const { return std::holds_alternative<List>(data_); }
bool Value::IsTable() const { return std::holds_alternative<Table>(data_); }

std::optional<bool> Value::Bool() const { return Held<bool>(data_); }
std::optional<double> Value::Number() const { return Held<double>(data_); }
std::optional<std::string> Value::Text() const { return Held<std::string>(data_); }

std::optional<double> Value::Number(double min, double max) const {
  const auto number = Number();
  // A NaN fails both comparisons and is absent.
  return number && *number >= min && *number <= max ? number : std::nullopt;
}

std::optional<int> Value::Int() const {
  return Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::optional<int> Value::Int(int min, int max) const {
  const auto number = Number(min, max);
  // The range comes first, so the cast cannot overflow. 3.0 gives 3, 2.5 gives nothing.
  if (!number || *number != std::floor(*number)) return std::nullopt;
  return static_cast<int>(*number);
}

std::optional<std::vector<int>> Value::Ints(int min, int max) const {
  // An empty list gives an empty vector, and one misfit refuses the whole list.
  if (!IsList()) return std::nullopt;
  std::vector<int> numbers;
  for (const Value& item : Items()) {
    const auto number = item.Int(min, max);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// An absent optional equals neither, so 2 and "1" are not set.
bool Value::IsSet() const { return Bool() == true || Number() == 1; }

const Value& Value::Get(std::string_view key) const {
  const auto found = Fields().find(key);
  return found == Fields().end() ? Empty<Value>() : found->second;
}

const Value& Value::At(std::size_t index) const {
  return index < Items().size() ? Items()[index] : Empty<Value>();
}
const Value::List& Value::Items() const { return IsList() ? std::get<List>(data_) : Empty<List>(); }
const Value::Table& Value::Fields() const { return IsTable() ? std::get<Table>(data_) : Empty<Table>(); }
bool Value::Has(std::string_view key) const { return !Get(key).IsNull(); }

Value& Value::operator[](std::string_view key) {
  if (!IsTable()) data_ = Table();
  // A new key starts as null, which `Has` reports as absent until it is assigned.
  return std::get<Table>(data_)[std::string(key)];
}

void Value::Erase(std::string_view key) {
  if (IsTable()) std::get<Table>(data_).erase(std::string(key));
}

Value::List& Value::EditItems() {
  if (!IsList()) data_ = List();
  return std::get<List>(data_);
}

void Value::Append(Value item) { EditItems().push_back(std::move(item)); }

}  // namespace engine
