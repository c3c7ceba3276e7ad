// The crystal cave, where the heroine finds her brother. There is no way back from here.
#include "game/levels/level1/rooms.h"
#include "game/rules/map_flags.h"
#include "game/story/chapter_room.h"

namespace game::level1 {
namespace {

constexpr int BROTHER_PHRASES = 4;
constexpr char TIM_TURNING[] = "anm_caverm_tim_turn";

class CaveRm : public ChapterRoom {
 public:
  explicit CaveRm(Level& level) : ChapterRoom(level, {.name = "caverm", .way_in = "shore", .morph = "1_1"}) {}

 private:
  void InitSteps() override;
  // Coming in, she says whom she has found and what he is doing, before he is pressed.
  void FirstVisit() override { Remark("bbt_caverm_arrival"); }
};

void CaveRm::InitSteps() {
  OnVisited([this] { level.map_flags.LockMapRooms({"shore", "summercastle"}, true); });

  const auto face_her = [this] {
    Delete({"anm_caverm_tim"});
    Reveal({TIM_TURNING});
  };
  const std::vector<Phrase> phrases(BROTHER_PHRASES, {.character = "brother", .only_one = true});
  See({.name = "see_brother",
       .hint_object = "obj_caverm_clk_brother_focus",
       .play = InOrder({Does(face_her), Sounds("aud_clk_tim"), Plays(TIM_TURNING),
                        Talks("brother", phrases, TIM_TURNING)}),
       .loc =
           [this, face_her] {
             face_her();
             scene[TIM_TURNING].SetFrame(scene[TIM_TURNING].FrameCount());
           },
       .diary_page = 6,
       .after = [this] { Leave("mg_finalmg"); }});
}

}  // namespace

std::unique_ptr<Room> MakeCaveRm(Level& level) { return std::make_unique<CaveRm>(level); }

}  // namespace game::level1
