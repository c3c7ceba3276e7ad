#include "game/levels/levelext/levelext.h"

#include "game/levels/levelext/levelext_inv.h"
#include "game/levels/levelext/progress_graph.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "game/story/chapter_level.h"

namespace game {

LevelFactory levelext::MakeLevel(std::vector<std::string> room_names) {
  // The bonus chapter counts its coins, collectibles, morphing objects and achievements in either edition.
  HudTable hud = StoryHud();
  hud.InEveryEdition(
      {WidgetId::COLLECTIBLES2, WidgetId::COLLECTIBLES, WidgetId::ACHIEVEMENTS, WidgetId::MORPH});
  return MakeChapter({.name = "levelext",
                      .type = ProgressType::EXT,
                      .start_room = "rm_summercastle4",
                      .room_names = std::move(room_names),
                      .progress_names_room = ProgressGraph(),
                      .hud = std::move(hud)},
                     MakeCompositeItems);
}

void AddLevelExt(Catalogue& catalogue) {
  using namespace levelext;

  // The rooms that are built so far, in the chapter's order; the others join them as they come.
  const RoomList rooms = {
      {"rm_summercastle4", MakeSummerCastle4},
      {"ho_arborho", InStory(MakeArborHo)},
      {"rm_entryhall", MakeEntryHall},
      {"mg_hatchroom", InStory(MakeHatchRoom)},
      {"rm_book4", MakeBook4},
      {"rm_shore4", MakeShore4},
      {"rm_hall4", MakeHall4},
      {"ho_alchemical", InStory(MakeAlchemical)},
      // The forest beyond the castle.
      {"rm_ghostforest", MakeGhostForest},
      {"ho_miracletree", InStory(MakeMiracleTree)},
      {"mg_rootroom", InStory(MakeRootRoom)},
      {"rm_lichstronghold", MakeLichStronghold},
      {"rm_palaces", MakePalaces},
      {"mg_shooter", InStory(MakeShooter)},
      // The palaces' aquarium.
      {"ho_acquarium", InStory(MakeAcquarium)},
      // The lich's chamber, where the chapter ends.
      {"rm_privateroom", MakePrivateRoom},
  };
  catalogue.AddSteps(ProgressType::EXT, ProgressGraph());
  catalogue.levels["levelext"] = levelext::MakeLevel(catalogue.AddRooms(rooms));
}

}  // namespace game
