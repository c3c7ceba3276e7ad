// Tim's house once more, at the start of chapter 3: everything in it opened and taken, all but what a
// collector may still find in the chiffonier and on the scales.
#include "game/levels/level3/revisited_room.h"
#include "game/levels/level3/rooms.h"

namespace game::level3 {
namespace {

class House3 : public RevisitedRoom {
 public:
  explicit House3(Level& level)
      : RevisitedRoom(level,
                      {.name = "house3", .ambience = "aud_house3_env", .morph = "2_5", .collectible = "2_3"},
                      {{"chiffonier_house3", 10}, {"scales_house3", 11, ZoneFrame::NOT_FRAME}}) {}

 private:
  void InitAnimations() override {
    scene["spr_house3_fire"].Loop(Track::ALPHA, {{0, LINEAR, 1}, {1, SMOOTH, 0.5}, {2.5, SMOOTH, 1}});
  }
};

}  // namespace

std::unique_ptr<Room> MakeHouse3(Level& level) { return std::make_unique<House3>(level); }

}  // namespace game::level3
