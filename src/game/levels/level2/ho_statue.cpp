// The village statue's square: twelve signs of four kinds are cut unseen into its stones. Each press shows
// one and counts it down on the panel; with all twelve, the plinth's stone slides aside and gives up the
// house key.
#include "game/levels/level2/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/rules/ho_frame.h"

namespace game::level2 {
namespace {

constexpr int KINDS = 4;
constexpr int COPIES = 3;
// Four kinds of three copies give 12. The key is one more task beside these, so a count of 12
// finds means that the signs are all in.
constexpr int SYMBOLS = KINDS * COPIES;
constexpr char HOUSEKEY[] = "housekey";

constexpr double APPEAR = 0.3;
constexpr double SWAY = 0.05;
constexpr double SWAY_HALF = 4;

std::string SymbolTask(int kind, int copy) { return Format("symbol_{}_{}", kind, copy); }

// A press runs TaskComplete, which records the find and fades the sign in; TaskCompleteEnd then
// updates the panel, and the last kind to be completed leads on to RevealKey. Progress is read
// back from the finds each time, with no counter kept here, so Restore can rebuild the panel from
// them alone.
class StatueHos : public HiddenObjectScene {
 public:
  StatueHos(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level2",
                                      .word = "statue",
                                      .host = "village",
                                      .ambience = "aud_village_env"},
                           .reward = HOUSEKEY,
                           .own_panel = true,
                           .finds_stay = true},
                          variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Restore() override;

  void TaskComplete(int kind, int copy);
  void TaskCompleteEnd(int kind);
  void RevealKey();
  void ShowKeyStage();
  void ShowCopiesLeft(int kind);

  int GetObjectsDone(int kind) const;
  Object Symbol(int kind, int copy) const { return scene[TaskObject(SymbolTask(kind, copy))]; }
  Object Picture(int kind) const { return Obj("obj_statue_taskpanel_object_{}", kind); }
  Object Counter(int kind) const { return Obj("txt_statue_taskpanel_{}", kind); }
  Object Key() const { return scene[TaskObject(HOUSEKEY)]; }
};

// The web and the spider swing in opposite phase. Each loop ends at 2 * 4 = 8 on the angle it
// began with, so it repeats without a jump.
void StatueHos::InitPuzzle() {
  Obj("spr_statue_web2")
      .Loop(Track::ANGLE, {{0, SMOOTH, SWAY}, {SWAY_HALF, SMOOTH, -SWAY}, {2 * SWAY_HALF, SMOOTH, SWAY}});
  Obj("spr_statue_spider")
      .Loop(Track::ANGLE, {{0, SMOOTH, -SWAY}, {SWAY_HALF, SMOOTH, SWAY}, {2 * SWAY_HALF, SMOOTH, -SWAY}});
  BindFind(HOUSEKEY);
  // The key is bound from the start but takes no press until RevealKey or ShowKeyStage turns its
  // input on.
  Key().SetInput(false);
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy)
      Symbol(kind, copy).SetAlpha(0).OnPress([=, this] { TaskComplete(kind, copy); });
  }
}

HoTasks StatueHos::Tasks() const {
  HoTasks tasks{PlainTask(HOUSEKEY)};
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy) tasks.push_back(PlainTask(SymbolTask(kind, copy)));
  }
  return tasks;
}

// A found sign stays where it was cut, and the panel follows from the finds.
void StatueHos::Restore() {
  for (const HoFind& find : level.ho_frame.Found(Word())) scene[find.object].SetAlpha(1).SetInput(false);
  // With all twelve found the counters are skipped, since ShowKeyStage hides every kind's picture
  // itself.
  if (FoundCount() >= SYMBOLS) return ShowKeyStage();
  for (int kind = 1; kind <= KINDS; ++kind) {
    ShowCopiesLeft(kind);
    if (GetObjectsDone(kind) == COPIES) Picture(kind).SetVisible(false);
  }
}

void StatueHos::TaskComplete(int kind, int copy) {
  if (IsFound(SymbolTask(kind, copy))) return;
  Sfx("aud_clk_sign1");
  // Recorded before the fade begins, so that a repeated press is turned away above and
  // TaskCompleteEnd already counts this sign.
  Find(SymbolTask(kind, copy), Symbol(kind, copy).Name(), true);
  Locked(Animates(Symbol(kind, copy).Name(), Track::ALPHA, {{0, LINEAR, 0}, {APPEAR, LINEAR, 1}}),
         [=, this] { TaskCompleteEnd(kind); });
}

void StatueHos::TaskCompleteEnd(int kind) {
  ShowCopiesLeft(kind);
  Picture(kind).Animate(Track::SCALE, {{0, LINEAR, 1}, {0.2, LINEAR, 1.1}, {0.4, LINEAR, 1}});
  // The picture's fade holds full alpha until 0.4, when the pulse above has ended, and only then
  // runs down to 0 at 0.6.
  if (GetObjectsDone(kind) < COPIES) return;
  // The twelfth sign always ends its kind, so the key comes from this fade's end.
  Locked(Animates(Picture(kind).Name(), Track::ALPHA, {{0, LINEAR, 1}, {0.4, LINEAR, 1}, {0.6, LINEAR, 0}}),
         [this] {
           if (FoundCount() >= SYMBOLS) RevealKey();
         });
}

void StatueHos::RevealKey() {
  Sfx("aud_key_appearance");
  Key().SetInput(true);
  Obj("txt_statue_taskpanel_main_task").SetVisible(true);
  Locked(Plays(Own("anm_statue_key")));
}

// After a load, the key waits in its open niche.
void StatueHos::ShowKeyStage() {
  Key().SetInput(true);
  Obj("txt_statue_taskpanel_main_task").SetVisible(true);
  for (int kind = 1; kind <= KINDS; ++kind) Picture(kind).SetVisible(false);
  Obj("anm_statue_key").Delete();
}

// Shows what is still to be found: after two finds of a kind, 3 - 2 gives "x1", and a finished
// kind reads "x0".
void StatueHos::ShowCopiesLeft(int kind) {
  Counter(kind).SetRawText(Format("x{}", COPIES - GetObjectsDone(kind)));
}

// Each found copy adds 1, so the result runs from 0 to COPIES.
int StatueHos::GetObjectsDone(int kind) const {
  int found = 0;
  for (int copy = 1; copy <= COPIES; ++copy) found += IsFound(SymbolTask(kind, copy));
  return found;
}

}  // namespace

std::unique_ptr<Room> MakeStatueHos(Level& level, Variant variant) {
  return std::make_unique<StatueHos>(level, variant);
}

}  // namespace game::level2
