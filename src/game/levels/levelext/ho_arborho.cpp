// The arbor in the summer castle's garden: twelve things, six at a time in the strip. A chest holds two of
// them and opens to the key that lies about; a paper hides one more. The light crystal is the reward.
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/puzzle/icon_strip.h"
#include "game/rules/remarks.h"

namespace game::levelext {
namespace {

constexpr int OBJECTS = 12;
constexpr int IN_PAPER = 2;
constexpr int CHEST[] = {1, 3};
constexpr int HANGING[] = {5, 9};  // the birdhouse and the cage, each on its own cord from the beam
constexpr char USE_KEY[] = "use_key";

constexpr double SWAY = 0.05;
constexpr double SWAY_HALF = 3;
// A key let go elsewhere stays in sight, clear of the task panel and the buttons at the corners.
constexpr Rect KEY_REST{70, 60, 884, 560};

std::string ObjectTask(int number) { return Format("obj_{}", number); }

class ArborHo : public HiddenObjectScene {
 public:
  ArborHo(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "levelext",
                                      .word = "arborho",
                                      .host = "summercastle4",
                                      .ambience = "aud_summercastle4_env"},
                           .reward = "lightcrystal",
                           .own_panel = true},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Save() override;
  void Restore() override;
  void Completed() override;

  void TaskComplete(int number);
  void KeyUse();
  void ShowChestOpen();
  void TakeDownCords();
  void TakeFeatherTip();
  bool ChestEmpty() const { return IsFound(ObjectTask(CHEST[0])) && IsFound(ObjectTask(CHEST[1])); }

  Object Sought(int number) const { return scene[TaskObject(ObjectTask(number))]; }
  Object ChestGate() const { return Obj("gzz_arborho_arbor_chest"); }

  IconStrip strip_{scene};
  bool use_key_ = false;
};

void ArborHo::InitPuzzle() {
  for (int number = 1; number <= OBJECTS; ++number) {
    strip_.Add(Own("spr_arborho_taskpanel_obj_{}", number), Sought(number).Name());
    Sought(number).OnPress([=, this] { TaskComplete(number); });
  }
  BindDrag({.object = Own("spr_arborho_key"),
            .place = Own("obj_arborho_use_key"),
            .sound = "aud_take_smal",
            // Taken up, even by a mere press, it says where it goes.
            .lifted_line = "bbt_arborho_key",
            .placed = [this] { KeyUse(); },
            .rests_within = KEY_REST});
  AddZone({.name = "arbor_chest", .gate = ChestGate().Name()});
  AddZone({.name = "arbor_paper", .gate = Own("spr_arborho_paper")});
  Obj("obj_arborho_obj_9")
      .Loop(Track::ANGLE, {{0, SMOOTH, SWAY}, {SWAY_HALF, SMOOTH, -SWAY}, {2 * SWAY_HALF, SMOOTH, SWAY}});
}

HoTasks ArborHo::Tasks() const {
  HoTasks tasks;
  for (int number = 4; number <= OBJECTS; ++number) tasks.push_back(PlainTask(ObjectTask(number)));
  for (const int number : CHEST) {
    tasks.push_back({.name = ObjectTask(number),
                     .hint = {{{Own("spr_arborho_key"), Own("obj_arborho_use_key")}},
                              {{ChestGate().Name()}},
                              {{Sought(number).Name()}, "zz_arbor_chest"}}});
  }
  tasks.push_back({.name = ObjectTask(IN_PAPER),
                   .hint = {{{Own("spr_arborho_paper")}}, {{Sought(IN_PAPER).Name()}, "zz_arbor_paper"}}});
  return tasks;
}

// The story writes the key's use once it is made; its replay also writes that it is not.
void ArborHo::Save() {
  Value& record = EditRecord();
  if (use_key_ || !InStory()) {
    record[USE_KEY] = use_key_;
  } else {
    record.Erase(USE_KEY);
  }
}

void ArborHo::Restore() {
  use_key_ = Record().Get(USE_KEY).IsSet();
  if (use_key_) ShowChestOpen();
  TakeDownCords();
  TakeFeatherTip();
  for (int number = 1; number <= OBJECTS; ++number) {
    if (IsFound(ObjectTask(number))) strip_.RemoveAtOnce(number);
  }
  // An empty chest is not opened again after a load.
  if (ChestEmpty()) ChestGate().Delete();
}

void ArborHo::TaskComplete(int number) {
  const std::string task = ObjectTask(number);
  if (IsFound(task)) return;
  Find(task, Sought(number).Name());
  strip_.Remove(number);
  TakeDownCords();
  TakeFeatherTip();
  // The second thing taken from the chest leaves it empty, and its zone closes; its gate stays.
  const bool from_chest = number == CHEST[0] || number == CHEST[1];
  if (from_chest && ChestEmpty()) CloseSubRoom();
}

// A cord goes with what hung from it.
void ArborHo::TakeDownCords() {
  for (const int number : HANGING) {
    const Object cord = scene[Own("spr_arborho_cord_{}", number)];
    if (IsFound(ObjectTask(number)) && cord.Exists()) cord.Delete();
  }
}

// The feather's tip on the note goes once the feather behind it is found.
void ArborHo::TakeFeatherTip() {
  const Object tip = scene[Own("spr_arborho_paper_feather")];
  if (IsFound(ObjectTask(IN_PAPER)) && tip.Exists()) tip.Delete();
}

void ArborHo::KeyUse() {
  use_key_ = true;
  // What was said of the locked chest and of the key in hand is done with.
  for (const char* said : {"bbt_arborho_use_key", "bbt_arborho_key"}) level.remarks.Withdraw(said);
  Save();
  ShowChestOpen();
}

void ArborHo::ShowChestOpen() {
  Delete({Own("spr_arborho_key"), Own("obj_arborho_use_key")});
  Obj("spr_arborho_open_chest").SetAlpha(1);
  ChestGate().SetVisible(true).SetInput(true);
}

// A win made inside a zone closes it.
void ArborHo::Completed() { CloseSubRoom(); }

}  // namespace

std::unique_ptr<Room> MakeArborHo(Level& level, Variant variant) {
  return std::make_unique<ArborHo>(level, variant);
}

}  // namespace game::levelext
