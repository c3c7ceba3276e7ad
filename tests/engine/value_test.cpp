/*
 * Checks that values survive the way to JSON and back, and that bad data or the wrong kind gives
 * an empty result instead of an exception.
 */
#include "engine/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace engine {
namespace {

TEST(Value, SurvivesJsonAndCountsNullFieldsAsAbsent) {
  Value value;
  value["list"] = Value::List{1, 0.1, "é\"", true, Value(), Value::Table()};
  // Looking a field up creates it as null; such a field is not written, while a null in a list
  // keeps its place.
  value["looked_at"];
  EXPECT_EQ(value.ToJson(), R"({"list":[1,0.1,"é\"",true,null,{}]})");
  EXPECT_EQ(Value::FromJson(value.ToJson()), value);
  // Assigns a part of the value to the whole, so the part must outlive the table it came from.
  value = value["list"];
  EXPECT_EQ(value.At(0).Int(), 1);
}

// Saves are written in the same words whatever a value holds: escapes, broken UTF-8, numbers of every kind.
TEST(Value, WritesEveryKindOfScalarAsJson) {
  const std::pair<Value, const char*> cases[] = {
      {Value("plain words"), R"("plain words")"},
      {Value("a \"quote\" and a \\ back"), R"("a \"quote\" and a \\ back")"},
      {Value("tab\tline\n\x01"), R"("tab\tline\n\u0001")"},
      {Value("broken \xff and cut \xe2\x82"), "\"broken \xef\xbf\xbd and cut \xef\xbf\xbd\""},
      {Value(-17), "-17"},
      {Value(-0.0), "0"},
      {Value(0.25), "0.25"},
      {Value(1e20), "1e+20"},
      {Value(std::nan("")), "null"},
      {Value(false), "false"},
      {Value(Value::Table{{"b", 1}, {"a", Value()}, {"c\"", Value::List{}}}), R"({"b":1,"c\"":[]})"},
  };
  for (const auto& [value, json] : cases) EXPECT_EQ(value.ToJson(), json);
}

TEST(Value, HostileDataNeverThrows) {
  // Well formed, but a parser that called itself for each bracket could run out of stack.
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  for (const std::string& json : {std::string(), std::string("{\"a\":"), std::string("1e999"), deep}) {
    EXPECT_FALSE(Value::FromJson(json));
  }
  EXPECT_TRUE(Value::FromJson(Value("\xff").ToJson()));
  for (const Value& value : {Value(1e300), Value(0.5), Value(std::nan("")), Value("1")})
    EXPECT_FALSE(value.Int());
  // One number outside 0 to 5 refuses the whole list.
  EXPECT_FALSE(Value(Value::List{1, 9}).Ints(0, 5));
  EXPECT_TRUE(Value(3).Get("a").At(2).IsNull());
}

}  // namespace
}  // namespace engine
