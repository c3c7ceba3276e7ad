/*
 * Checks how TableToString lays out a nested table, and that a bare text gives an empty result.
 */
#include "game/kernel/table_text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TableToString, IndentsWhatIsNestedAndQuotesTexts) {
  const auto table = engine::Value::FromJson(R"({"found": ["wolf", true], "start": 1})");
  EXPECT_EQ(TableToString(*table), "\nfound = table\n\t1 = 'wolf'\n\t2 = true\nstart = 1\n");
  // Starting at depth 1 puts one indent before the outer entries and two before the nested ones,
  // and leaves out the leading line break.
  EXPECT_EQ(TableToString(*table, 1, ";", ">"), ">found = table;>>1 = 'wolf';>>2 = true;>start = 1;");
  EXPECT_EQ(TableToString("wolf"), "");
}

}  // namespace
}  // namespace game
