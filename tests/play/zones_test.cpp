#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace play
