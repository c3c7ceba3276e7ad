// The house and the village of chapter 2, walked into again from Tim's room at the start of chapter 3.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/level3/chapter3.h"
#include "game/levels/level3/rooms.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::IsEmpty;

const game::Catalogue& Revisited() {
  static const game::Catalogue catalogue = level3::Chapter3Of({{"rm_timsroom3", game::level3::MakeTimsRoom3},
                                                               {"rm_house3", game::level3::MakeHouse3},
                                                               {"rm_village3", game::level3::MakeVillage3}});
  return catalogue;
}

// Saved in one of the two rooms, with chapter 3's openings done; `coins` were taken back in chapter 2.
drive::DriverOptions In(const std::string& room, bool collectors, const Names& coins = {},
                        int width = engine::WIDE_WIDTH) {
  drive::DriverOptions options = SavedInOwnLevel(Revisited(), "level3", room, CHAPTER_3.openings);
  for (const auto& coin : coins) (*options.profile)["collectibles2"][coin]["done"] = true;
  options.facts.collectors_edition = collectors;
  options.width = width;
  return options;
}

int Played(Player& player, const std::string& sound) { return player.Drive().Audio().TimesPlayed(sound); }

// In the collector's edition each room keeps two zones, each with its coin; taking one shuts its zone at
// once, and its gate goes when the coin's sparkle is over. The standard edition counts the coins as taken,
// and shows neither zones nor collector's items.
TEST(Revisited, EachZoneHoldsItsCoinUntilItIsTaken) {
  struct Room {
    std::string word;
    std::vector<std::pair<std::string, std::string>> zones;  // and the coin in it
  };
  const Room rooms[] = {{"house3", {{"chiffonier_house3", "10"}, {"scales_house3", "11"}}},
                        {"village3", {{"altar_village3", "14"}, {"hollow_village3", "15"}}}};
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    for (const Room& room : rooms) {
      SCOPED_TRACE(room.word);
      Player player(In("rm_" + room.word, true, {}, width), "level3");
      player.Settle();
      player.Look(engine::Format("{}-start-{}", room.word, width));
      EXPECT_TRUE(player.Sees(engine::Format("obj_{}_morph", room.word)));
      EXPECT_TRUE(player.Sees(engine::Format("spr_{}_collect_item", room.word)));
      for (const auto& [zone, number] : room.zones) {
        const std::string gate = engine::Format("gzz_{}_{}", room.word, zone);
        OpenZone(player, "zz_" + zone);
        player.Look(engine::Format("{}-zz_{}-{}", room.word, zone, width));
        player.Click(engine::Format("spr_{}_collect", zone));
        player.Wait(0.7);
        EXPECT_THAT(player.Zones(), IsEmpty());
        player.Wait(2);
        EXPECT_FALSE(player.Exists(gate));
        EXPECT_TRUE(player.Done("get_collect2_obj_" + number));
      }
      player.Look(engine::Format("{}-emptied-{}", room.word, width));
      EXPECT_THAT(player.Misses(), IsEmpty());
      player.Restart();
      for (const auto& [zone, number] : room.zones)
        EXPECT_FALSE(player.Exists("gzz_" + room.word + "_" + zone));
    }
  }
  for (const Room& room : rooms) {
    Player player(In("rm_" + room.word, false), "level3");
    player.Settle();
    for (const auto& [zone, number] : room.zones)
      EXPECT_FALSE(player.Exists("gzz_" + room.word + "_" + zone));
    EXPECT_FALSE(player.Sees(engine::Format("obj_{}_morph", room.word)));
    EXPECT_FALSE(player.Exists(engine::Format("spr_{}_collect_item", room.word)));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// A coin taken in chapter 2's house leaves no way into its zone here.
TEST(Revisited, ACoinTakenInChapterTwoStaysTaken) {
  Player player(In("rm_house3", true, {"get_collect2_obj_10"}), "level3");
  player.Settle();
  EXPECT_FALSE(player.Exists("gzz_house3_chiffonier_house3"));
  EXPECT_TRUE(player.CanPress("gzz_house3_scales_house3"));
}

// The cat goes hunting at every entry into the village, and again 70 s after each run; leaving stops it.
TEST(Revisited, TheVillageCatComesBackWhileThePlayerStays) {
  Player player(In("rm_village3", true), "level3");
  player.Settle();
  EXPECT_EQ(Played(player, "aud_cat_hunter"), 1);
  player.Wait(60);
  EXPECT_EQ(Played(player, "aud_cat_hunter"), 1);
  player.Wait(15);
  EXPECT_EQ(Played(player, "aud_cat_hunter"), 2);

  GoTo(player, "rm_house3");
  EXPECT_THAT(player.Drive().Audio().stopped, Contains(testing::EndsWith("aud_cat_hunter")));
  player.Wait(80);
  EXPECT_EQ(Played(player, "aud_cat_hunter"), 2);
  GoTo(player, "rm_village3");
  EXPECT_EQ(Played(player, "aud_cat_hunter"), 3);
  GoTo(player, "rm_timsroom3");
  EXPECT_EQ(player.Room(), "rm_timsroom3");
}

}  // namespace
}  // namespace play
