// Tim's house once more, at the start of chapter 3: everything in it opened and taken, all but what a
// collector may still find in the chiffonier and on the scales.
#include "game/levels/level3/rooms.h"
#include "game/story/chapter_room.h"

namespace game::level3 {
namespace {

class House3 : public ChapterRoom {
 public:
  explicit House3(Level& level)
      : ChapterRoom(level,
                    {.name = "house3", .ambience = "aud_house_env", .morph = "2_5", .collectible = "2_3"}) {}

 private:
  void InitSteps() override {
    Coin(10, AddZone({.name = "chiffonier_house3", .emptied_when = {"get_collect2_obj_10"}}));
    Coin(11, AddZone({.name = "scales_house3",
                      .view = {.frame = ZoneFrame::NOT_FRAME},
                      .emptied_when = {"get_collect2_obj_11"}}));
    scene["spr_house3_fire"].Loop(Track::ALPHA, {{0, LINEAR, 1}, {1, SMOOTH, 0.5}, {2.5, SMOOTH, 1}});
  }
};

}  // namespace

std::unique_ptr<Room> MakeHouse3(Level& level) { return std::make_unique<House3>(level); }

}  // namespace game::level3
