// Tim's room: his things as he left them, and across the middle a shimmering field that keeps his
// kidnapper's trap shut.
#include "game/levels/level2/rooms.h"
#include "game/story/chapter_room.h"
#include "game/story/hand_over.h"

namespace game::level2 {
namespace {

class TimsRoom : public ChapterRoom {
 public:
  explicit TimsRoom(Level& level)
      : ChapterRoom(level, {.name = "timsroom", .way_in = "house", .morph = "2_6"}) {}

 private:
  void InitSteps() override;
};

// The field flares as the heroine reaches for it, and shows her the way through: the scene behind it.
void TimsRoom::InitSteps() {
  See({.name = "see_protective_field",
       .play = Shows({.video = "vid_timsroom_protective_field",
                      .sound = "aud_timsroom_protectivefield",
                      .voiced = false}),
       .loc =
           [this] {
             Delete({"obj_timsroom_clk_protective_field", "anm_timsroom_pers"});
           },
       .leads_on = true,
       .after =
           [this] {
             HandOver(level, {.room = "ho_fieldremoval",
                              .remark = "bbt_phrase_protective_field",
                              .key_task = "save_granny"});
           }});
}

}  // namespace

std::unique_ptr<Room> MakeTimsRoom(Level& level) { return std::make_unique<TimsRoom>(level); }

}  // namespace game::level2
