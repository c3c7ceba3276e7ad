/*
 * Registers the chapter with the game: AddLevel3 pairs room names with their makers, hands the
 * list to the catalogue, and builds the level from the names that come back. MakeLevel adds the
 * start room, the progress graph and the composite items.
 */
#include "game/levels/level3/level3.h"

#include "game/levels/level3/level3_inv.h"
#include "game/levels/level3/progress_graph.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/variant.h"
#include "game/story/chapter_level.h"

namespace game {

LevelFactory level3::MakeLevel(std::vector<std::string> room_names) {
  return MakeChapter({.name = "level3",
                      .start_room = "rm_timsroom3",
                      .room_names = std::move(room_names),
                      .progress_names_room = ProgressGraph()},
                     MakeCompositeItems);
}

// Makers such as MakeRescue take a Variant besides the level; InStory settles it, so that they fit
// the list.
void AddLevel3(Catalogue& catalogue) {
  using namespace level3;

  // The rooms that are built so far, in the chapter's order; the others join them as they come.
  const RoomList rooms = {
      {"rm_timsroom3", MakeTimsRoom3},
      {"mg_magicmg", InStory(MakeMagicMg)},
      {"rm_templeofelements", MakeTempleOfElements},
      {"rm_house3", MakeHouse3},
      {"rm_village3", MakeVillage3},
      {"rm_forestglade", MakeForestGlade},
      {"ho_basreliefhos", InStory(MakeBasreliefHos)},
      {"ho_checkpassge", InStory(MakeCheckPassge)},
      // The halls under the temple.
      {"rm_centralhall", MakeCentralHall},
      {"rm_treasury", MakeTreasury},
      {"mg_gratemg", InStory(MakeGrateMg)},
      {"rm_sanctuary", MakeSanctuary},
      {"ho_chesthos3", InStory(MakeChestHos3)},
      {"rm_stonehall", MakeStoneHall},
      {"mg_defence", InStory(MakeDefence)},
      {"ho_rescue", InStory(MakeRescue)},
  };
  // The graph goes in twice, here as the STD steps and in MakeLevel as the chapter's own, so both
  // must come from ProgressGraph().
  catalogue.AddSteps(ProgressType::STD, ProgressGraph());
  catalogue.levels["level3"] = MakeLevel(catalogue.AddRooms(rooms));
}

}  // namespace game
