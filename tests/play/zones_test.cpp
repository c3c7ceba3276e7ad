#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/scene.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

// The gate glints or takes a press: the room offers its close-up.
bool Offered(Player& player, const std::string& gate) {
  if (player.CanPress(gate)) return true;
  for (const std::string& part : player.Drive().GetEngine().scene[gate].Children()) {
    if (player.Sees(part)) return true;
  }
  return false;
}

// Whether the object lies in the zone, however deep.
bool LiesIn(Player& player, std::string object, const std::string& zone) {
  engine::Scene& scene = player.Drive().GetEngine().scene;
  while (!object.empty() && object != zone) object = scene[object].Parent();
  return object == zone;
}

// What the zone still holds: a step to do there or in a zone inside it, or a treasure lying in it.
bool HoldsWork(Player& player, const std::string& gate, const std::string& zone,
               const std::vector<Treasure>& lying) {
  for (const Value steps = player.Drive().Steps(); const Value& row : steps.Items()) {
    const Value hint = row.Get("hint");
    if (row.Get("done").IsSet() || hint.IsNull()) continue;
    if (hint.Get("zz_gate").Text() == gate || hint.Get("subzz_gate").Text() == gate) return true;
    if (hint.Get("zz").Text() == zone) return true;
  }
  return std::ranges::any_of(lying,
                             [&](const Treasure& treasure) { return LiesIn(player, treasure.object, zone); });
}

class FinishedZones : public testing::TestWithParam<const Chapter*> {};

// A close-up whose steps are all done, and whose coins, collectibles and morphing objects are taken, shuts
// for good: its gate neither glints nor takes a press, in whichever visit the player makes.
TEST_P(FinishedZones, NeitherGlintNorTakeAPress) {
  const Chapter& chapter = *GetParam();
  drive::DriverOptions options = NewGame(chapter, 1);
  options.facts.collectors_edition = true;  // with every coin and collectible about
  Player player(options, chapter.level);
  std::vector<Treasure> lying = chapter.treasures;
  std::set<std::string> stale;
  PlayGathering(
      player, chapter,
      [&](const Treasure& taken) {
        std::erase_if(lying, [&](const Treasure& treasure) { return treasure.object == taken.object; });
      },
      [&] {
        const std::string room = player.Room();
        if (!room.starts_with("rm_")) return;
        player.CloseZones();
        const std::string prefix = engine::Format("gzz_{}_", game::GetObjectName(room));
        for (const std::string& gate : player.Find(room, prefix)) {
          const std::string zone = "zz_" + gate.substr(prefix.size());
          if (!Offered(player, gate) || HoldsWork(player, gate, zone, lying) || !stale.insert(gate).second)
            continue;
          player.Look("finished-" + gate);
          ADD_FAILURE() << gate << " is still offered in " << room << " with nothing left to do in " << zone;
        }
      });
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chapters, FinishedZones, testing::ValuesIn(Chapters()), ChapterName());

class GateDrops : public testing::TestWithParam<const Chapter*> {};

// Everywhere the same: an item dropped on a close-up's gate in the room opens the close-up if one of its
// places wants it, and goes on to that place once the close-up is open; one that no place there wants says
// why not, as the place would, not with a word for anywhere, and goes back to the bar.
TEST_P(GateDrops, TakeTheirItemOnToItsPlaceInTheCloseUpAndRefuseAnotherAsItsPlaceWould) {
  int used = 0;
  PlayEachStep(*GetParam(), [&used](Player& player, const std::string& step, const Hint& hint) {
    if (hint.type != "use" || !hint.item.starts_with("inv_") || !hint.zz_gate.starts_with("gzz_") ||
        !hint.zz.starts_with("zz_") || !hint.subzz.empty() || !hint.room.starts_with("rm_"))
      return;
    GoTo(player, hint.room);
    player.Settle();
    if (!player.CanPress(hint.zz_gate) || player.Done(step)) return;
    // Another item of the bar first, that no open step wants: it is refused with a word and comes back.
    std::set<std::string> wanted;
    for (const std::string& open : OpenSteps(player)) wanted.insert(HintOf(player, open).item);
    for (const std::string& other : player.Inventory()) {
      if (wanted.contains(other) || !other.starts_with("inv_")) continue;
      ShowItem(player, other);
      if (!player.CanPress(other)) continue;
      const Names held = player.Inventory();
      const std::string said = Answer(player, [&] {
        player.Drag(other, hint.zz_gate);
        player.Settle();
      });
      EXPECT_NE(said, "") << other << " on " << hint.zz_gate << " in " << hint.room << " said nothing";
      // Not a word for any place at all, where the close-up's place has one of its own.
      EXPECT_FALSE(said.starts_with("bbt_refuse_") && std::isdigit(static_cast<unsigned char>(said.back())))
          << other << " on " << hint.zz_gate << " in " << hint.room << " said only " << said;
      EXPECT_THAT(player.Inventory(), testing::UnorderedElementsAreArray(held));
      player.CloseZones();
      break;
    }
    ShowItem(player, hint.item);
    if (!player.CanPress(hint.item)) return;
    player.Drag(hint.item, hint.zz_gate);
    // The close-up opens first, and the item goes in there.
    EXPECT_TRUE(player.Await([&] { return std::ranges::count(player.Zones(), hint.zz) > 0; }, 1))
        << hint.item << " on " << hint.zz_gate << " in " << hint.room << " did not open its close-up";
    EXPECT_FALSE(player.Done(step)) << hint.item << " on " << hint.zz_gate << " in " << hint.room
                                    << " was used before its close-up was open";
    player.Settle();
    EXPECT_TRUE(player.Done(step)) << hint.item << " on " << hint.zz_gate << " in " << hint.room
                                   << " did not go on to its place";
    ++used;
  });
  EXPECT_GT(used, 3);
}

INSTANTIATE_TEST_SUITE_P(Chapters, GateDrops, testing::ValuesIn(Chapters()), ChapterName());

}  // namespace
}  // namespace play
