// The value type of profile tables and other stored data: nothing, a flag, a number, a text, a list or a
// table. Stored data may hold anything, so no operation here fails on a value of the wrong type.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value {
 public:
  using List = std::vector<Value>;
  using Table = std::map<std::string, Value, std::less<>>;

  Value();
  Value(bool flag);
  Value(int number);
  Value(double number);
  Value(const char* text);
  Value(std::string text);
  Value(List list);
  Value(Table table);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value();

  template <std::ranges::range Range>
  static Value ListOf(const Range& range) {
    return List(std::begin(range), std::end(range));
  }

  static std::optional<Value> FromJson(std::string_view json);
  // A file as the game writes it, which never holds a null field in a table: one that does is refused.
  static std::optional<Value> FromStoredJson(std::string_view json);
  std::string ToJson() const;

  bool operator==(const Value& other) const;
  bool IsNull() const;
  bool IsList() const;
  bool IsTable() const;

  // Absent when the value is of another type, or outside the range.
  std::optional<bool> Bool() const;
  std::optional<double> Number() const;
  std::optional<double> Number(double min, double max) const;
  std::optional<int> Int() const;
  std::optional<int> Int(int min, int max) const;
  std::optional<std::string> Text() const;
  // A list of whole numbers, all in the range.
  std::optional<std::vector<int>> Ints(int min, int max) const;
  // True for true and for 1: flags are stored both ways.
  bool IsSet() const;

  // Reading never changes anything. What is not there is null, or empty.
  const Value& Get(std::string_view key) const;
  const Value& At(std::size_t index) const;
  const List& Items() const;
  const Table& Fields() const;
  bool Has(std::string_view key) const;

  // Writing first makes the value a table, or a list, if it is anything else. A null field counts as absent.
  Value& operator[](std::string_view key);
  void Erase(std::string_view key);
  List& EditItems();
  void Append(Value item);

 private:
  std::variant<std::monostate, bool, double, std::string, List, Table> data_;
};

}  // namespace engine
