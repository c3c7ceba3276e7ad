// Tim's room, the morning after: the trap's field is gone, Grandmother stands where it held her, and the
// locket she has kept for this day opens the way to the temple of elements.
#include "game/interface/frame/interface.h"
#include "game/interface/int_pet.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/level_loader.h"
#include "game/levels/level3/rooms.h"
#include "game/rules/map_flags.h"
#include "game/services/audio.h"
#include "game/story/chapter_room.h"

namespace game::level3 {
namespace {

// What the chapter starts with, in the bar's order.
const Names BROUGHT{"inv_brush", "inv_locket"};
constexpr char MAGIC_GAME[] = "mg_magicmg";

class TimsRoom3 : public ChapterRoom {
 public:
  explicit TimsRoom3(Level& level)
      : ChapterRoom(level, {.name = "timsroom3", .ambience = "aud_timsroom3_env", .morph = "2_6"}) {}

 private:
  void InitSteps() override;
  void FirstVisit() override;
  void Visit() override;

  void InitStart();
  void InitGranny();
  void InitLocket();
};

void TimsRoom3::InitSteps() {
  InitStart();
  InitGranny();
  InitLocket();
}

// The house and the village below are hers again, and known on the map from the start.
void TimsRoom3::FirstVisit() {
  Complete("opn_village3");
  Complete("opn_house3");
  level.audio.PlayMusEnv(SoundPath("aud_tention4_mus"));
}

void TimsRoom3::Visit() {
  if (Done("beg_level3")) return;
  Complete("beg_level3");
  Remark("bbt_phrase_outro_lvl2");
}

void TimsRoom3::InitStart() {
  level.event_queue.AddSubscriber("beg_level3", [this] {
    level.interface.ShowPet(PetKind::GRIFON, PetStyle::NORMAL);
    for (const std::string& item : BROUGHT) level.interface.InventoryItemAdd(item);
  });
  OnVisited([this] {
    level.map_flags.UpdateMapTime(Season::SUMMER);
    level.map_flags.UpdateMapBack(Season::SUMMER);
  });
}

// Grandmother tells what the field hid from her: where the hooded man has taken Tim.
void TimsRoom3::InitGranny() {
  const std::vector<Phrase> phrases(3, {.character = "granny", .only_one = true});
  See({.name = "see_saved",
       .hint_object = "obj_timsroom3_clk_saved_pers",
       .play = Talks("saved", phrases, "anm_timsroom3_pers")});
}

// The locket opens on a picture of the temple, which has to be filled with light to take her there. The
// game is won once: after that its gate goes, whatever the map remembers of the rooms it locked.
void TimsRoom3::InitLocket() {
  Use({.item = "locket",
       .needs = {"see_saved"},
       .sound = "aud_use_locket_timsroom3",
       .animation = "anm_timsroom3_use_amulet",
       .loc =
           [this] {
             Reveal({"spr_timsroom3_locket_set"});
             Enable({"gmg_timsroom3_magicmg"});
           },
       .after =
           [this] {
             if (level.level_loader.FindRoom(MAGIC_GAME)) Leave(MAGIC_GAME);
           }});
  Refuse({.places = {"obj_timsroom3_use_locket"}});
  Mirror("win_magicmg", [this] { Delete({"gmg_timsroom3_magicmg"}); });
}

}  // namespace

std::unique_ptr<Room> MakeTimsRoom3(Level& level) { return std::make_unique<TimsRoom3>(level); }

}  // namespace game::level3
