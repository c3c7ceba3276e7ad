// The alchemical table in the hall. The recipe, the three wonderful flowers and the magic potion are
// brought to it first; then twelve things of the table are sought, six at a time in the strip, and the
// last of them changes the heroine, who flies to the ghost forest. A found thing stays on the table, lit
// and ticked off.
#include <array>
#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/puzzle/icon_strip.h"
#include "game/rules/hints.h"
#include "game/rules/ho_frame.h"
#include "game/rules/item_drops.h"
#include "game/services/audio.h"
#include "game/services/effects.h"
#include "game/story/cut_scene.h"

namespace game::levelext {
namespace {

constexpr int OBJECTS = 12;
constexpr int FLOWERS = 3;
constexpr char WAITING[] = "use_object";  // set while the ingredients are still being brought
constexpr char RECIPE_STEP[] = "use_recipe";
constexpr char POTION_STEP[] = "use_magicpotion";
// Its stand, and the dish of flowers that it is poured over.
constexpr std::array<const char*, 2> POTION_PLACES{"obj_alchemical_use_magicpotion",
                                                   "obj_alchemical_use_magicpotion2"};
constexpr char GATE[] = "gho_hall4_alchemical";
// The hall's way in while the items are still being brought; the gate above takes over once all five are in.
constexpr char ITEM_PHASE_GATE[] = "gzz_hall4_alchemical";
constexpr char TOO_EARLY[] = "bbt_alchemical_use_flower_wrong";

constexpr double APPEAR = 0.3;
constexpr double RECIPE_SLIDE = 0.7;
constexpr Vec2 RECIPE_FROM{-100, -50};
constexpr double FLOWER_FALL = 0.8;
constexpr double FLOWER_FROM = -160;
constexpr double FLOWERS_HELD = 3.9;
constexpr double FLOWERS_GONE = 4.5;

// The replay's icons go at once; the story's wait a moment first.
const Keys REPLAY_ICON_FADE{{0, LINEAR, 1}, {0.3, LINEAR, 0}};

std::string ObjectTask(int number) { return Format("object{}", number); }
std::string FlowerStep(int flower) { return Format("use_wonderfulflower{}", flower); }

class Alchemical : public HiddenObjectScene {
 public:
  Alchemical(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "levelext",
                                      .word = "alchemical",
                                      .host = "hall4",
                                      .exit = "ho_alchemical"},
                           .own_panel = true,
                           .finds_stay = true},
                          variant),
        strip_(scene, InStory() ? IconStrip::HOLD_AND_FADE : REPLAY_ICON_FADE) {}

  // A game closed during the closing video shows it again.
  void Open() override {
    if (InStory() && Won()) PlayHoVideo();
  }

 private:
  void InitPuzzle() override;
  void InitStory() override;
  HoTasks Tasks() const override;
  void StartOver() override;
  void Save() override;
  void Restore() override;
  void Enter() override;
  bool TasksWait() const override { return InStory() && (!Done(POTION_STEP) || Won()); }
  bool Outro() override;
  bool LeavesMusic() const override { return InStory() && Won(); }

  void UseFlower(int flower);
  void UsePotion();
  // Before the recipe lies on the table, the flowers and the potion have no place there yet.
  void PointHintsAtTheOpenGate();
  void RefuseBeforeRecipe(const std::string& item, const std::string& place);
  void StartHoAlchemical();
  void ShowTable() const;
  void TaskComplete(int number);
  void FlyToTheForest();

  Object Sought(int number) const { return scene[TaskObject(ObjectTask(number))]; }
  Object Tick(const std::string& sought) const { return scene[sought + "_tick"]; }
  Object Objects() const { return Obj("obj_alchemical_objects"); }
  std::string FlowerPlace(int flower) const { return Format("obj_alchemical_use_wonderfulflower{}", flower); }
  bool FlowersUsed() const {
    for (int flower = 1; flower <= FLOWERS; ++flower) {
      if (!Done(FlowerStep(flower))) return false;
    }
    return true;
  }
  void EnterScene() const { level.room_switcher.GotoRoom(Name()); }

  IconStrip strip_;
};

void Alchemical::InitPuzzle() {
  for (int number = 1; number <= OBJECTS; ++number) {
    strip_.Add(Own("spr_alchemical_taskpanel_obj_{}", number), Sought(number).Name());
    Sought(number).OnPress([=, this] { TaskComplete(number); });
  }
  // The replay begins with the potion brewed.
  if (!InStory()) ShowTable();
}

void Alchemical::InitStory() {
  Get({.item = "rune1"});
  // Its chain and glint go with it.
  Get({.item = "knowledgeamulet",
       .mirror = {"spr_alchemical_knowledgeamulet_chain", "anm_alchemical_knowledgeamulet_glint"},
       .composite = true});

  Use({.item = "recipe",
       .gate = GATE,
       .enter = [this] { EnterScene(); },
       .sound = "aud_use_recipe_hall4",
       .play = Together({Fades("spr_alchemical_recipe", 1, APPEAR),
                         AnimatesBy("spr_alchemical_recipe", Track::POS,
                                    {{0, LINEAR, RECIPE_FROM}, {RECIPE_SLIDE, SMOOTH, Vec2{}}})}),
       .loc = [this] { Obj("spr_alchemical_recipe").SetAlpha(1); }});
  for (int flower = 1; flower <= FLOWERS; ++flower) UseFlower(flower);
  UsePotion();
  for (int flower = 1; flower <= FLOWERS; ++flower)
    RefuseBeforeRecipe(Format("wonderfulflower{}", flower), FlowerPlace(flower));
  for (const char* place : POTION_PLACES) RefuseBeforeRecipe("magicpotion", place);
  // Pressed empty, the stand, the dish and the potion's place each say what they wait for.
  Refuse({.places = {"obj_alchemical_use_recipe"}, .locks = false});
  Names flower_places, flower_steps;
  for (int flower = 1; flower <= FLOWERS; ++flower) {
    flower_places.push_back(FlowerPlace(flower));
    flower_steps.push_back(FlowerStep(flower));
  }
  Refuse({.places = flower_places,
          .remark = "bbt_alchemical_use_wonderfulflower",
          .counting = flower_steps,
          .locks = false});
  Refuse({.places = {POTION_PLACES.begin(), POTION_PLACES.end()}, .locks = false});
  PointHintsAtTheOpenGate();
}

// Until the five items are in, the hall leads in through the table's zone gate, and the strip's gate takes
// no input: the hints of the first visit and of the items point at whichever of the two leads in.
void Alchemical::PointHintsAtTheOpenGate() {
  Names steps{"get_rune1", "get_knowledgeamulet", RECIPE_STEP, POTION_STEP};
  for (int flower = 1; flower <= FLOWERS; ++flower) steps.push_back(FlowerStep(flower));
  for (const std::string& step : steps) {
    HintRecord& record = level.hints.Edit(step);
    record.lookup = [this, earlier = std::move(record.lookup)](HintRecord& shown) {
      if (earlier) earlier(shown);
      const Object zone_gate = scene[ITEM_PHASE_GATE];
      if (shown.zz_gate == GATE && zone_gate.Exists() && zone_gate->input) shown.zz_gate = ITEM_PHASE_GATE;
    };
  }
}

void Alchemical::UseFlower(int flower) {
  const std::string picture = Format("spr_alchemical_flower{}", flower);
  Use({.item = Format("wonderfulflower{}", flower),
       .place_guard = [this] { return Done(RECIPE_STEP); },
       .gate = GATE,
       .enter = [this] { EnterScene(); },
       .sound = "aud_use_wonderfulflower1_hall4",
       .play = Together(
           {Fades(picture, 1, APPEAR), Fades("spr_alchemical_underflowers", 1, APPEAR),
            AnimatesBy(picture, Track::POS_Y, {{0, LINEAR, FLOWER_FROM}, {FLOWER_FALL, SMOOTH, 0}})}),
       .loc =
           [this, picture] {
             scene[picture].SetAlpha(1);
             Obj("spr_alchemical_underflowers").SetAlpha(1);
           }});
}

// The potion is poured over the flowers, which fade away, and the things of the table come to life.
void Alchemical::UsePotion() {
  Use({.item = "magicpotion",
       .places = {POTION_PLACES.begin(), POTION_PLACES.end()},
       .place_guard = [this] { return FlowersUsed(); },
       .gate_guard = [this] { return FlowersUsed(); },
       .gate = GATE,
       .enter = [this] { EnterScene(); },
       .sound = "aud_use_magicpotion_hall4",
       .animation = "anm_alchemical_use_bottle",
       .play = Together({Plays("anm_alchemical_use_bottle", "botle"),
                         Animates("obj_alchemical_flowers", Track::ALPHA,
                                  {{0, LINEAR, 1}, {FLOWERS_HELD, LINEAR, 1}, {FLOWERS_GONE, LINEAR, 0}})}),
       .loc = [this] { ShowTable(); },
       .after =
           [this] {
             Save();
             StartHoAlchemical();
             // The strip below has no title: the spirit says what it is for.
             Remark("bbt_alchemical_find_things");
           }});
}

void Alchemical::RefuseBeforeRecipe(const std::string& item, const std::string& place) {
  const std::string carried = "inv_" + item;
  level.item_drops.Add(carried, [=, this] {
    if (Done(RECIPE_STEP) || level.room_switcher.GetCurrent() != Name()) return false;
    if (level.kernel.PointerOnOverlay() || !LiesOver(scene[carried], scene[place])) return false;
    Remark(TOO_EARLY);
    return true;
  });
}

HoTasks Alchemical::Tasks() const {
  HoTasks tasks;
  for (int number = 1; number <= OBJECTS; ++number) tasks.push_back(PlainTask(ObjectTask(number)));
  return tasks;
}

// The table after the potion: the recipe lies open, the flowers are gone and the pen writes.
void Alchemical::ShowTable() const {
  Delete({Own("obj_alchemical_flowers"), Own("obj_alchemical_use_recipe")});
  // In the story the potion's step leaves its place served, to answer a press there.
  if (InStory()) Delete({Own("obj_alchemical_clk_things")});
  if (!InStory()) Delete({Own("obj_alchemical_use_magicpotion")});
  for (int flower = 1; flower <= FLOWERS; ++flower) Delete({Own("{}", FlowerPlace(flower))});
  Obj("spr_alchemical_recipe").SetAlpha(1);
  Objects().SetInput(true);
  Obj("anm_alchemical_pen").SetVisible(true);  // it writes on its own
}

// The spirit of the table greets the heroine.
void Alchemical::StartOver() {
  Save();
  if (!InStory()) return;
  Remark("bbt_alchemical_firstopen");
  level.audio.PlayAudio(Channel::VOC, SoundPath("aud_altar_spirit_voc"));
  Plays("vid_alchemical_leapsync")([] {});
}

void Alchemical::Save() {
  Value& record = EditRecord();
  if (InStory() && !Done(POTION_STEP)) {
    record[WAITING] = true;
  } else {
    record.Erase(WAITING);
  }
}

// The things found stay on the table, lit and ticked off.
void Alchemical::Restore() {
  for (const HoFind& find : level.ho_frame.Found(Word())) {
    scene[find.object].Stop(Track::ALPHA).SetAlpha(1);
    Tick(find.object).SetVisible(true).SetAlpha(1);
  }
  for (int number = 1; number <= OBJECTS; ++number) {
    if (IsFound(ObjectTask(number))) strip_.RemoveAtOnce(number);
  }
}

void Alchemical::Enter() {
  if (!TasksWait()) level.interface.ShowTaskTitle(false);
}

void Alchemical::StartHoAlchemical() {
  ShowTasks();
  level.interface.ShowTaskTitle(false);
  level.audio.PlayMusEnv(SoundPath("aud_ho_mus"), true);
}

// The task list counts a find and no more: the thing stays, lights up and gets its tick, so that it does
// not look still to be found.
void Alchemical::TaskComplete(int number) {
  const std::string task = ObjectTask(number);
  if (IsFound(task)) return;
  const Object found = Sought(number);
  Find(task, found.Name(), true);
  level.effects.PlayEffectHO(found.Name());
  found.Animate(Track::ALPHA, {{0, LINEAR, 0}, {APPEAR, LINEAR, 1}});
  Tick(found.Name()).SetVisible(true).SetAlpha(0).FadeTo(1, APPEAR);
  strip_.Remove(number);
}

bool Alchemical::Outro() {
  level.ho_frame.HideTasks();
  ShowCutScene(level, {.video = "vid_alchemical_transformation_and_flying",
                       .sound = "aud_hall4_transformationandflight",
                       .stops_ambience = true})([this] { FlyToTheForest(); });
  return true;
}

void Alchemical::FlyToTheForest() {
  level.progress.SetEventDone(WinStep());
  level.event_queue.CallEventHandler(WinStep());
  level.room_switcher.GotoRoom("rm_ghostforest");
  // On her first arrival the forest's ghosts rise at once: the forest tells that the potion is brewed when
  // they are gone, and not over them.
  if (Done("see_ominous_phenomen")) level.key_tasks.KeyTaskDone(true);
  level.audio.PlayMusEnv(SoundPath("aud_tention4_mus"));
  Remark("bbt_alchemical_transformation_and_flying");
}

}  // namespace

std::unique_ptr<Room> MakeAlchemical(Level& level, Variant variant) {
  return std::make_unique<Alchemical>(level, variant);
}

}  // namespace game::levelext
