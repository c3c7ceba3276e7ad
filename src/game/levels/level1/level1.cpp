/*
 * Enters the chapter in the catalogue: its rooms, its progress steps and the level record itself.
 * AddRooms takes the room list and hands back the names that MakeChapter needs, so the list is
 * written once. ProgressGraph serves twice, for the standard progress steps and for the chapter's
 * own progress names.
 */
#include "game/levels/level1/level1.h"

#include "game/levels/level1/level1_inv.h"
#include "game/levels/level1/progress_graph.h"
#include "game/levels/level1/rooms.h"
#include "game/puzzle/variant.h"
#include "game/story/chapter_level.h"

namespace game {

void AddLevel1(Catalogue& catalogue) {
  using namespace level1;

  // InStory wraps the makers that take a Variant besides the Level, such as MakePictureHos, so
  // that they fit in one list with the plain ones. The start room below must be a key here.
  const RoomList rooms = {
      {"rm_grove", MakeGrove},
      {"ho_chesthos", InStory(MakeChestHos)},
      {"rm_wintercastle", MakeWinterCastle},
      {"mg_entrymg", InStory(MakeEntryMg)},
      {"rm_hall", MakeHall},
      {"ho_magichos", InStory(MakeMagicHos)},
      {"rm_chamber", MakeChamber},
      {"ho_picturehos", InStory(MakePictureHos)},
      {"mg_superpuzzle1", InStory(MakeSuperPuzzle1)},
      {"rm_summercastle", MakeSummerCastle},
      {"ho_carthos", InStory(MakeCartHos)},
      {"rm_shore", MakeShore},
      {"rm_caverm", MakeCaveRm},
      {"mg_finalmg", InStory(MakeFinalMg)},
      {"mg_timewarp1", MakeTimeWarp1},
      {"mg_timewarp2", MakeTimeWarp2},
      {"rm_book", MakeBook},
  };
  catalogue.AddSteps(ProgressType::STD, ProgressGraph());
  catalogue.levels["level1"] = MakeChapter({.name = "level1",
                                            .start_room = "rm_grove",
                                            .room_names = catalogue.AddRooms(rooms),
                                            .progress_names_room = ProgressGraph(),
                                            // The dialogue panel stands in front of the map and the videos.
                                            .hud = StoryHud().SetDepth(WidgetId::DIALOG_CHARACTER, 26)},
                                           MakeCompositeItems);
}

}  // namespace game
