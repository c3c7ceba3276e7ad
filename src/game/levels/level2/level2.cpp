#include "game/levels/level2/level2.h"

#include "game/levels/level2/level2_inv.h"
#include "game/levels/level2/progress_graph.h"
#include "game/levels/level2/rooms.h"
#include "game/puzzle/variant.h"
#include "game/story/chapter_level.h"

namespace game {

void AddLevel2(Catalogue& catalogue) {
  using namespace level2;

  // The rooms that are built so far, in the chapter's order; the others join them as they come.
  const RoomList rooms = {
      {"rm_ruins", MakeRuins},
      {"ho_tentroom", InStory(MakeTentRoom)},
      {"rm_pier", MakePier},
      {"mg_storageroom", InStory(MakeStorageRoom)},
      {"rm_aircraft", MakeAircraft},
      {"ho_holdroom", InStory(MakeHoldRoom)},
      {"mg_superflight", InStory(MakeSuperFlight)},
      {"rm_village", MakeVillage},
      {"ho_statue", InStory(MakeStatueHos)},
      {"rm_house", MakeHouse},
      {"mg_doorroom", InStory(MakeDoorRoom)},
      {"rm_timsroom", MakeTimsRoom},
      {"ho_fieldremoval", InStory(MakeFieldRemoval)},
  };
  // The story's HUD as it stands: the dialogue panel sits below the video dialog.
  catalogue.AddSteps(ProgressType::STD, ProgressGraph());
  catalogue.levels["level2"] = MakeChapter({.name = "level2",
                                            .start_room = "rm_ruins",
                                            .room_names = catalogue.AddRooms(rooms),
                                            .progress_names_room = ProgressGraph()},
                                           MakeCompositeItems);
}

}  // namespace game
