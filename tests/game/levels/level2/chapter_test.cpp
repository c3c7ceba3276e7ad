// What holds for chapter 2 as a whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "game/levels/level2/progress_graph.h"

namespace game {
namespace {

TEST(Chapter2, EveryStepStandsOnceAndAfterAllThatItNeeds) {
  std::set<std::string> earlier;
  for (const GraphRow& row : level2::ProgressGraph()) {
    EXPECT_THAT(row.needs, testing::IsSubsetOf(earlier)) << row.name;
    EXPECT_TRUE(earlier.insert(row.name).second) << row.name;
    // A coin's row names the room whose map marker it lights.
    if (row.name.starts_with("get_collect2_obj_")) {
      EXPECT_THAT(row.room, testing::StartsWith("rm_")) << row.name;
    }
  }
  EXPECT_EQ(earlier.size(), 158);
}

}  // namespace
}  // namespace game
