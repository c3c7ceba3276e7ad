#include "game/levels/level3/level3.h"

#include "game/levels/level3/progress_graph.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/variant.h"
#include "game/story/chapter_level.h"
#include "game/story/composite_items.h"

namespace game {
namespace {

// The chapter's inventory, before its composite items are made: the bar's items and no close-up.
class PlainItems : public CompositeItems {
 public:
  explicit PlainItems(Level& level) : CompositeItems(level, "level3") {}

 private:
  void InitItems() override {}
};

std::unique_ptr<CompositeItemModule> MakePlainItems(Level& level) {
  return std::make_unique<PlainItems>(level);
}

}  // namespace

LevelFactory level3::MakeLevel(std::vector<std::string> room_names) {
  return MakeChapter({.name = "level3",
                      .start_room = "rm_timsroom3",
                      .room_names = std::move(room_names),
                      .progress_names_room = ProgressGraph()},
                     MakePlainItems);
}

void AddLevel3(Catalogue& catalogue) {
  using namespace level3;

  // The rooms that are built so far, in the chapter's order; the others join them as they come.
  const RoomList rooms = {
      {"rm_timsroom3", MakeTimsRoom3},
      {"rm_templeofelements", MakeTempleOfElements},
  };
  catalogue.levels["level3"] = MakeLevel(catalogue.AddRooms(rooms));
}

}  // namespace game
