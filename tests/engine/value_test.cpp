#include "engine/value.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Value, SurvivesJsonAndCountsNullFieldsAsAbsent) {
  Value value;
  value["list"] = Value::List{1, 0.1, "é\"", true, Value(), Value::Table()};
  value["looked_at"];
  EXPECT_EQ(value.ToJson(), R"({"list":[1,0.1,"é\"",true,null,{}]})");
  EXPECT_EQ(Value::FromJson(value.ToJson()), value);
  value = value["list"];
  EXPECT_EQ(value.At(0).Int(), 1);
}

TEST(Value, HostileDataNeverThrows) {
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  for (const std::string& json : {std::string(), std::string("{\"a\":"), std::string("1e999"), deep}) {
    EXPECT_FALSE(Value::FromJson(json));
  }
  EXPECT_TRUE(Value::FromJson(Value("\xff").ToJson()));
  for (const Value& value : {Value(1e300), Value(0.5), Value(std::nan("")), Value("1")})
    EXPECT_FALSE(value.Int());
  EXPECT_FALSE(Value(Value::List{1, 9}).Ints(0, 5));
  EXPECT_TRUE(Value(3).Get("a").At(2).IsNull());
}

}  // namespace
}  // namespace engine
