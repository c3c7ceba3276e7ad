// What holds for the chapter as a whole, and for each of its rooms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

TEST(Chapter1, EveryStepStandsOnceAndAfterAllThatItNeeds) { ExpectPlayableGraph(CHAPTER_1); }

TEST(Chapter1, TheCustomModePutsOutEveryRoomsSparkles) {
  // Each room is paired with the scene that the saved game must already have behind it, so that
  // the room's gates are open to presses on arrival.
  const std::pair<const char*, const char*> arrivals[] = {
      {"rm_grove", "see_actionincastle"}, {"rm_wintercastle", "see_grandma_danger"},
      {"rm_hall", "see_second_floor"},    {"rm_chamber", "see_dying"},
      {"rm_summercastle", "see_too_hot"}, {"rm_shore", "see_cavern"}};
  std::set<std::string> rooms_with_sparkles;
  for (const auto& [room, scene] : arrivals) {
    drive::DriverOptions saved = SavedAfter(CHAPTER_1, {scene}, room);
    (*saved.profile)["gamemode"] = 3;
    (*saved.profile)["gamemode_custom"] = Value::Table{{"sparkle_area", false}, {"sparkle_ho", false}};
    Player player(saved, "level1");
    player.Settle();
    const Names gates = player.Find(room, "gzz_");
    EXPECT_THAT(gates, testing::Not(testing::IsEmpty())) << room;
    // A zone's sparkles go out with those of its room.
    Names sparkles = player.Find(room, "gfx_");
    for (const auto& gate : gates) {
      // With its sparkle off a gate shows nothing, yet it must still take a press.
      EXPECT_FALSE(player.Sees(gate)) << gate;
      EXPECT_TRUE(player.CanPress(gate)) << gate;
      // Searching from index 4 skips the gzz_ prefix and finds the underscore after the room's
      // name, so gzz_hall_watch gives zz_watch.
      const std::string zone = "zz_" + gate.substr(gate.find('_', 4) + 1);
      for (const auto& sparkle : player.Find(zone, "gfx_")) sparkles.push_back(sparkle);
    }
    // Rooms that had sparkles are noted because the loop below passes trivially on an empty list;
    // the final check proves that it had something to test.
    if (!sparkles.empty()) rooms_with_sparkles.insert(room);
    for (const auto& sparkle : sparkles) {
      // The sparkle objects stay in place, and only their picture is the empty one.
      EXPECT_THAT(*player.Drive().Object(sparkle).Get("res").Text(), testing::EndsWith("sparkle_empty"))
          << sparkle;
    }
  }
  EXPECT_THAT(rooms_with_sparkles, testing::IsSupersetOf({"rm_grove", "rm_wintercastle", "rm_chamber"}));
}

}  // namespace
}  // namespace play
