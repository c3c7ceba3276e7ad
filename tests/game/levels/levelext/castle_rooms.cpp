#include "game/levels/levelext/castle_rooms.h"

#include <algorithm>

#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "game/story/chapter_room.h"
#include "support/story.h"

namespace play::levelext {
namespace {

// The hall, still to be built, hands over the third book with Tim's dialogue, and the insecticide.
class HallStandIn : public game::ChapterRoom {
 public:
  explicit HallStandIn(game::Level& level) : ChapterRoom(level, {.name = "hall4", .on_map = false}) {}

 private:
  void InitSteps() override {
    scene.Create(game::Kind::GROUP, Name());
    const auto thing = [this](const std::string& name, const std::string& picture, double x) {
      return scene.Create(game::Kind::SPRITE, name, Name()).SetRes(picture).SetPos({x, 400}).SetInput(true);
    };
    thing("grm_hall4_entryhall", "assets/levels/common/common_res/arrow", 900).OnPress([this] {
      level.room_switcher.GotoRoom("rm_entryhall");
    });
    thing("spr_hall4_book3", "assets/items/book3", 200);
    thing("spr_hall4_insecticide", "assets/items/insecticide", 400);
    // The step is named here because the chapter's graph has book3 handed out by see_timsdialog,
    // not by a get step of its own.
    Get({.item = "book3", .name = "see_timsdialog"});
    Get({.item = "insecticide"});
  }
  Layout GetLayout(const std::string&) const override { return {}; }
};

}  // namespace

const game::Catalogue& CastleRooms() {
  static const game::Catalogue catalogue = ChapterExtOf({
      {"rm_summercastle4", StandIn("summercastle4", "entryhall", {"candle", "book1"})},
      {"rm_entryhall", game::levelext::MakeEntryHall},
      {"rm_book4", game::levelext::MakeBook4},
      {"mg_hatchroom", game::InStory(game::levelext::MakeHatchRoom)},
      {"rm_shore4", StandIn("shore4", "entryhall", {"hatchelement3", "bucketwithwater"})},
      {"rm_hall4", [](game::Level& level) { return std::make_unique<HallStandIn>(level); }},
  });
  return catalogue;
}

engine::Object CastlePlayer::Scene(const std::string& name) {
  return Drive().GetGame().RunningLevel()->scene[name];
}

void CastlePlayer::DragItem(const std::string& item, const std::string& target) {
  ShowItem(*this, item);
  Drag(item, target);
  Settle();
}

std::vector<int> CastlePlayer::Shelf() {
  std::vector<std::pair<double, int>> by_x;
  for (int book = 1; book <= 9; ++book)
    by_x.emplace_back(Scene(engine::Format("spr_bookshelf_book{}", book))->pos.x, book);
  // Left to right; books at the same x fall in order of their number, since pairs compare by it
  // next.
  std::ranges::sort(by_x);
  std::vector<int> slots(9);
  // The index is the book and the value its slot: with book 3 leftmost, by_x[0].second is 3, so
  // slots[2] becomes 1.
  for (int slot = 1; slot <= 9; ++slot) slots[by_x[slot - 1].second - 1] = slot;
  return slots;
}

}  // namespace play::levelext
