// What holds for chapter 2 as a whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level2/progress_graph.h"
#include "support/chapters.h"

namespace game {
namespace {

TEST(Chapter2, EveryStepStandsOnceAndAfterAllThatItNeeds) {
  play::ExpectPlayableGraph(play::CHAPTER_2);
  // A coin's row names the room whose map marker it lights.
  for (const GraphRow& row : level2::ProgressGraph()) {
    if (row.name.starts_with("get_collect2_obj_")) {
      EXPECT_THAT(row.room, testing::StartsWith("rm_")) << row.name;
    }
  }
}

}  // namespace
}  // namespace game
