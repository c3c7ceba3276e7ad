// The stone hall's last door: six charms, each hidden twice among fifteen stray signs, and everything that
// is still loose trades places after every find. The last charm breaks the spell and ends the story.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/progress.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/puzzle/pairs_panel.h"
#include "game/rules/bonus_rooms.h"
#include "game/rules/ho_frame.h"
#include "game/services/audio.h"
#include "game/services/effects.h"
#include "game/services/handheld.h"
#include "game/story/cut_scene.h"

namespace game::level3 {
namespace {

constexpr int KINDS = 6;
constexpr int DECOYS = 15;

constexpr PairsPanel::BarWidths BAR_WIDTHS{1, 51, 101};
constexpr double BLINK = 0.2;  // a find's shuffle: the objects blink out, and as long back in
constexpr double BOB_BEAT = 0.7;

std::string PairTask(int kind, int copy) { return Format("objects_{}_{}", kind, copy); }

class Rescue : public HiddenObjectScene {
 public:
  Rescue(Level& level, Variant variant)
      : HiddenObjectScene(
            level,
            {.puzzle = {.chapter = "level3", .word = "rescue", .host = "stonehall", .exit = "ho_rescue"},
             .own_panel = true},
            variant) {}

 private:
  void InitPuzzle() override;
  HoTasks Tasks() const override;
  void Restore() override;
  bool Outro() override;
  bool TakesUpOutro() override { return Outro(); }

  void InitAnimations();
  int FoundOfKind(int kind) const;
  void TaskComplete(int kind, int copy);
  void AnimObjectsNewPos(const std::string& task);
  void SetObjectsNewPos(const std::string& task);
  // The objects that take part in a shuffle, in their fixed order.
  std::vector<std::string> InPlay(const std::string& task) const;
  void EndStory();

  Object Sought(int kind, int copy) const { return scene[TaskObject(PairTask(kind, copy))]; }
  Object Icon(int kind) const { return Obj("spr_rescue_icon_{}", kind); }
  Object Objects() const { return Obj("obj_rescue_objects"); }

  std::vector<std::string> objects_name_;
  // Where each object rests, under its bobbing.
  std::map<std::string, Vec2> places_;
  PairsPanel panel_{level, BAR_WIDTHS};
};

void Rescue::InitPuzzle() {
  for (int kind = 1; kind <= KINDS; ++kind) {
    panel_.Add(Icon(kind).Name(), Own("spr_rescue_crop_{}", kind));
    for (int copy = 1; copy <= 2; ++copy) {
      Sought(kind, copy).OnPress([=, this] { TaskComplete(kind, copy); });
      objects_name_.push_back(Sought(kind, copy).Name());
    }
  }
  for (int decoy = 1; decoy <= DECOYS; ++decoy) objects_name_.push_back(Own("spr_rescue_sign_{}", decoy));
  for (const std::string& name : objects_name_) places_[name] = scene[name]->pos;
  InitAnimations();
}

HoTasks Rescue::Tasks() const {
  HoTasks tasks;
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= 2; ++copy) tasks.push_back(PlainTask(PairTask(kind, copy)));
  }
  return tasks;
}

// Each object bobs at a pace and a height of its own.
void Rescue::InitAnimations() {
  engine::Random& random = level.engine.random;
  for (const std::string& name : objects_name_) {
    const double t = BOB_BEAT * random.Int(1, 3);
    const double a = (random.Int(0, 1) == 0 ? -1 : 1) * random.Int(2, 4);
    scene[name].LoopBy(Track::POS_Y, {{0, SMOOTH, 0}, {t, SMOOTH, a}, {2 * t, SMOOTH, 0}});
  }
}

int Rescue::FoundOfKind(int kind) const { return IsFound(PairTask(kind, 1)) + IsFound(PairTask(kind, 2)); }

// After a load the loose objects stand at their layout places again; only the panel follows the finds.
void Rescue::Restore() {
  for (int kind = 1; kind <= KINDS; ++kind) panel_.CountAtOnce(kind, FoundOfKind(kind));
}

void Rescue::TaskComplete(int kind, int copy) {
  const std::string task = PairTask(kind, copy);
  if (IsFound(task)) return;
  const Object found = Sought(kind, copy);
  // The spark leaves from where the object stands, before the find takes it away. The rest shuffle at
  // once and take presses again as soon as they are back: the next find need not wait for the spark.
  SendSpark(found, Icon(kind), [=, this] { panel_.Count(kind); });
  Find(task, found.Name());
  AnimObjectsNewPos(task);
}

// The objects blink out, trade places while they cannot be seen, and blink back. Cut short, they are back
// at once where they stood, and take presses again.
void Rescue::AnimObjectsNewPos(const std::string& task) {
  const Object objects = Objects();
  Run(Finishes(Together({InOrder({Does([objects] { objects.SetInput(false); }),
                                  Animates(objects.Name(), Track::ALPHA,
                                           {{0, LINEAR, 1}, {BLINK, LINEAR, 0}, {2 * BLINK, LINEAR, 1}}),
                                  Sets([objects] { objects.SetInput(true); })}),
                         InOrder({Waits(BLINK), Does([this, task] { SetObjectsNewPos(task); })})})));
}

// Every object in play takes one of the places that these same objects held, each arrangement as likely
// as any other; one may keep its own.
void Rescue::SetObjectsNewPos(const std::string& task) {
  const std::vector<std::string> movers = InPlay(task);
  std::vector<Vec2> pool;
  for (const std::string& name : movers) pool.push_back(places_[name]);
  for (const std::string& name : movers) {
    const auto drawn = pool.begin() + level.engine.random.Int(0, static_cast<int>(pool.size()) - 1);
    places_[name] = *drawn;
    pool.erase(drawn);
  }
  for (const std::string& name : movers) scene[name].SetPos(places_[name]);
}

// The story leaves found objects where they were. The replay moves all that are still there but the one
// just found, since its found objects are only set aside.
std::vector<std::string> Rescue::InPlay(const std::string& task) const {
  const std::vector<HoFind> finds = level.ho_frame.Found(Word());
  std::vector<std::string> names;
  for (const std::string& name : objects_name_) {
    if (!scene[name].Exists()) continue;
    const bool found =
        InStory() ? std::ranges::count(finds, name, &HoFind::object) > 0 : name == TaskObject(task);
    if (!found) names.push_back(name);
  }
  return names;
}

bool Rescue::Outro() {
  level.ho_frame.HideTasks();
  ShowCutScene(level, {.video = "vid_rescue_outro", .sound = "aud_stonehall_outro"})([this] { EndStory(); });
  return true;
}

void Rescue::EndStory() {
  scene[Name()].SetTint({0, 0, 0});
  level.progress.SetEventDone(WinStep());
  level.event_queue.CallEventHandler(WinStep());
  level.audio.PlayMusEnv();
  level.handheld.ReportMilestone("level_4");
  level.bonus_rooms.EnterBonusRm("rm_credits");
}

}  // namespace

std::unique_ptr<Room> MakeRescue(Level& level, Variant variant) {
  return std::make_unique<Rescue>(level, variant);
}

}  // namespace game::level3
