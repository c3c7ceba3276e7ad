/*
 * Sets up a game in one of the chapter's halls from a list of steps already done, and gives the
 * hall tests their shared actions. A way fixes the edition and the screen width together, and both
 * go into the driver options before the level is loaded. The player then keeps the room's word and
 * the way, from which the later methods build zone, gate and picture names and decide whether a
 * coin is due.
 */
#include "game/levels/level3/halls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/interface/frame/interface.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/variant.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play::level3 {
namespace {

drive::DriverOptions Saved(const std::string& word, const Names& done, const Way& way) {
  drive::DriverOptions options = SavedAfter(CHAPTER_3, done, "rm_" + word);
  options.catalogue = &Halls();
  options.width = way.width;
  options.facts.collectors_edition = way.collectors;
  return options;
}

}  // namespace

const Way WAYS[2] = {{.collectors = true, .width = engine::WIDE_WIDTH},
                     {.collectors = false, .width = engine::NARROW_WIDTH}};

// Built once and kept for the whole run, since the driver options hold only a pointer to it.
const game::Catalogue& Halls() {
  static const game::Catalogue catalogue = Chapter3Of({
      {"rm_timsroom3", game::level3::MakeTimsRoom3},  // where the griffin joins
      {"rm_centralhall", game::level3::MakeCentralHall},
      {"rm_treasury", game::level3::MakeTreasury},
      {"mg_gratemg", game::InStory(game::level3::MakeGrateMg)},
      {"rm_sanctuary", game::level3::MakeSanctuary},
      {"ho_chesthos3", game::InStory(game::level3::MakeChestHos3)},
      {"rm_stonehall", game::level3::MakeStoneHall},
      {"mg_defence", game::InStory(game::level3::MakeDefence)},
      {"ho_rescue", game::InStory(game::level3::MakeRescue)},
  });
  return catalogue;
}

HallPlayer::HallPlayer(const std::string& word, const Names& done, const Way& way)
    : Player(Saved(word, done, way), "level3"), word_(word), way_(way) {
  // Set before the first Settle, so that it already holds for whatever plays on entering the room.
  skips_scenes = !way.collectors;
  Settle();
}

void HallPlayer::LookAt(const std::string& moment, const std::string& zone) {
  if (!zone.empty()) OpenZone(*this, zone);
  // The zone loses its first three characters: treasury, zz_chest, open and the wide way give
  // treasury-chest-open-wide. A name shorter than three would throw.
  Look(engine::Format("{}{}-{}-{}", word_, zone.empty() ? "" : "-" + zone.substr(3), moment, way_.Name()));
  if (!zone.empty()) CloseZones();
}

engine::Object HallPlayer::Scene(const std::string& name) {
  return Drive().GetGame().RunningLevel()->scene[name];
}

// The namespace is needed, as the member of the same name would hide the free function.
std::string HallPlayer::Shown() { return play::Shown(*this); }

std::string HallPlayer::RemarkOn(const std::string& object) { return play::RemarkOn(*this, object); }

void HallPlayer::Hold(const Names& items) {
  for (const std::string& item : items) {
    if (std::ranges::count(Inventory(), item) == 0)
      Drive().GetGame().RunningLevel()->interface.InventoryItemAdd(item);
  }
  Wait(1);
}

void HallPlayer::EmptiesWithItsCoin(const std::string& zone, const std::string& coin) {
  // Only the collector's edition has a coin to wait for; the standard one must have closed the
  // zone already.
  if (way_.collectors) {
    EXPECT_THAT(Zones(), testing::ElementsAre(zone)) << coin << " is still there";
    EXPECT_TRUE(Exists(engine::Format("gzz_{}_{}", word_, zone.substr(3))));
    Collect(*this, coin);
  }
  EXPECT_THAT(Zones(), testing::IsEmpty());
  EXPECT_FALSE(Exists(engine::Format("gzz_{}_{}", word_, zone.substr(3))));
}

void HallPlayer::Use(const std::string& item, const std::string& place) {
  ShowItem(*this, item);
  Drag(item, place);
  Settle();
}

}  // namespace play::level3
