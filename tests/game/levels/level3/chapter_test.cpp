// What holds for chapter 3 as a whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "game/interface/map_rooms.h"
#include "game/levels/level3/progress_graph.h"
#include "support/chapters.h"

namespace game {
namespace {

// A step needs only earlier ones, and the rooms that the hints and the map's markers send the player to are
// the chapter's own rooms of the map, or none for a composite item's close-up.
TEST(Chapter3, EveryStepStandsOnceAfterAllThatItNeedsInARoomOfTheMap) {
  std::set<std::string> on_map;
  for (const MapRoom& room : MapRoomTable()) {
    if (room.screen == 3) on_map.insert("rm_" + std::string(room.key));
  }
  play::ExpectPlayableGraph(play::CHAPTER_3);
  for (const GraphRow& row : level3::ProgressGraph()) {
    if (!row.room.empty()) {
      EXPECT_THAT(on_map, testing::Contains(row.room)) << row.name;
    }
    // A coin's row names the room whose map marker it lights.
    if (row.name.starts_with("get_collect2_obj_")) {
      EXPECT_FALSE(row.room.empty()) << row.name;
    }
  }
}

}  // namespace
}  // namespace game
