// The stone hall, where the story ends: the amulet's teleport sets the heroine down before the villain's
// golems, the sword and shield take them on, the element amulet wakes Tim from the sleep that the duel left
// him in, and the charms of the hooded man's study, found, let him go.
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/level3/rooms.h"
#include "game/rules/map_flags.h"
#include "game/story/chapter_room.h"

namespace game::level3 {
namespace {

constexpr char ARRIVAL[] = "anm_stonehall_teleportation";
constexpr char VISIT[] = "opn_stonehall";
// Set on the visit's record once the arrival has played to its end.
constexpr char ARRIVED[] = "see_teleport";
// The rooms round the temple, which there is no going back to from here.
const Names BEHIND{"templeofelements", "forestglade", "centralhall", "treasury", "sanctuary"};

class StoneHall : public ChapterRoom {
 public:
  explicit StoneHall(Level& level) : ChapterRoom(level, {.name = "stonehall", .morph = "3_4"}) {}

 private:
  void InitSteps() override;
  void FirstVisit() override;
  // The map's locks are not saved, so every visit sets them again.
  void Visit() override { level.map_flags.LockMapRooms(BEHIND, true); }

  bool Arrived() const { return level.progress.Record(VISIT).Get(ARRIVED).IsSet(); }
};

void StoneHall::InitSteps() {
  OnVisited([this] {
    if (Arrived()) Delete({ARRIVAL});
  });

  See({.name = "see_summon",
       .play = Shows({.video = "vid_stonehall_summon", .sound = "aud_stonehall_calling"}),
       .loc =
           [this] {
             Delete({ARRIVAL});
             scene["anm_stonehall_golems"].SetVisible(true).SetAlpha(1).Play("idle");
           },
       .music = "aud_danger2_mus",
       .diary_page = 13,
       .after = [this] { level.key_tasks.KeyTaskAdd("win_game"); }});

  // Her sword is for the golems, never for her brother: brought to Tim, it says so.
  RefuseDrop("swordandshield", nullptr, "anm_stonehall_tim", "bbt_stonehall_tim_swordandshield");
  // Brought straight to the golems, it is sent to the stand, where the duel begins.
  for (const char* golem : {"spr_stonehall_golem1", "spr_stonehall_golem2"})
    RefuseDrop("swordandshield", nullptr, golem, "bbt_stonehall_golems_swordandshield");
  Use({.item = "swordandshield",
       .needs = {"see_summon"},
       .play = Waits(0),
       .loc =
           [this] {
             // Set on the stand, they stay there through the duel and after it.
             Reveal({"spr_stonehall_swordandshield"});
             Enable({"gmg_stonehall_defence"});
           },
       .after = [this] { level.room_switcher.GotoRoom("mg_defence"); }});

  // A load also replays a duel that is only started: then nothing has changed yet.
  Mirror("win_defence", [this] {
    Delete({"gmg_stonehall_defence", "anm_stonehall_tim", "anm_stonehall_golems"});
    scene["obj_stonehall_use_magicelemamulet"].SetInput(true);
    scene["anm_stonehall_tim2"].SetVisible(true).SetAlpha(1).Play("idle");
    Reveal({"spr_stonehall_rubble1", "spr_stonehall_rubble2"});
  });

  Use({.item = "magicelemamulet",
       .name = "use_magicelemamulet2",
       .places = {"obj_stonehall_use_magicelemamulet"},
       .needs = {"win_defence"},
       .play = InOrder({Deletes({"anm_stonehall_tim2"}), Plays("anm_stonehall_use_amulet")}),
       .loc =
           [this] {
             // Both of Tim's earlier figures go, whichever of them a load has just shown.
             Delete({"anm_stonehall_tim", "anm_stonehall_tim2", "anm_stonehall_use_amulet"});
             Enable({"gho_stonehall_rescue"});
             scene["anm_stonehall_tim_sit"].SetVisible(true).SetAlpha(1).Play("idle");
           },
       // He wakes, but the bars of light still pen him: his word sends her after the charms that keep them
       // lit.
       .after = [this] { Remark("bbt_phrase_after_waking"); }});
}

// The first arrival: the teleport's light fades from the heroine while input waits. The errand that brought
// her here ends without a dialog; as the light comes she says where the field has brought her, and sees Tim.
void StoneHall::FirstVisit() {
  if (Arrived()) return;
  // She says it as the light comes, so that the hall is never shown without a word of how she got there.
  Remark("bbt_phrase_after_teleport");
  Locked(InOrder({Sounds("aud_teleported"), Plays(ARRIVAL)}), [this] {
    level.progress.EditRecord(VISIT)[ARRIVED] = true;
    level.event_queue.CallEventHandler(VISIT);
    level.key_tasks.KeyTaskDone();
  });
}

}  // namespace

std::unique_ptr<Room> MakeStoneHall(Level& level) { return std::make_unique<StoneHall>(level); }

}  // namespace game::level3
