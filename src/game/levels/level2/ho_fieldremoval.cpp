// Tim's room behind the shimmering field, which ends chapter 2. The field hides his things until the magic
// scepter takes it away; then twelve of them are sought, three at a time, on the four pages of the scene's
// own panel. Each find sends a spark to its picture there, and a cleared page turns to the next. The last
// find frees the grandmother, and the story goes on in chapter 3.
#include <algorithm>
#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/progress.h"
#include "game/levels/level2/rooms.h"
#include "game/puzzle/hidden_object_scene.h"
#include "game/rules/hints.h"
#include "game/rules/ho_frame.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/story/hand_over.h"

namespace game::level2 {
namespace {

constexpr int OBJECTS = 12;
constexpr int PAGES = 4;
constexpr int PER_PAGE = 3;

constexpr char SCEPTER_STEP[] = "use_magicscepter";
constexpr char WAITING[] = "use_object";  // set while the field still stands
constexpr char PAGE[] = "page";

// The objects come through the field only as it dies away, at the end of the scepter's play.
constexpr double OBJECTS_HIDDEN = 3;
constexpr double OBJECTS_SHOWN = 3.5;
constexpr double PICTURE_FADE = 0.3;
constexpr double PAGE_FADE = 0.4;
constexpr double DARK_FROM = 0.5;
constexpr double DARK_AT = 2;

// No way leads back into the scene from the chapter's rooms, so none of them can be travelled to.
const Names CHAPTER_ROOMS = {"ruins", "pier", "aircraft", "village", "house", "timsroom"};
const NextPlace CHAPTER_3{.room = "rm_timsroom3", .chapter = "level3", .diary_page = 9};

std::string ObjectTask(int n) { return Format("object_{}", n); }
int PageOf(int n) { return (n - 1) / PER_PAGE + 1; }

class FieldRemoval : public HiddenObjectScene {
 public:
  FieldRemoval(Level& level, Variant variant)
      : HiddenObjectScene(level,
                          {.puzzle = {.chapter = "level2",
                                      .word = "fieldremoval",
                                      .host = "timsroom",
                                      .ambience = "aud_timsroom_env",
                                      .exit = "ho_fieldremoval"},
                           .own_panel = true},
                          variant) {}

  // A finale that a load interrupted plays again.
  void Open() override {
    if (InStory() && Won()) PlayHoVideo();
  }
  // The story's scene is the chapter's end, and has no way out.
  void LeaveScene() override {
    if (!InStory()) HiddenObjectScene::LeaveScene();
  }

 private:
  void InitPuzzle() override;
  void InitStory() override;
  HoTasks Tasks() const override;
  void StartOver() override;
  void Restore() override;
  void Save() override;
  void Enter() override;
  bool TasksWait() const override { return InStory() && (!Done(SCEPTER_STEP) || Won()); }
  bool Outro() override;

  void ShowObjects() const;
  void BeginTasks();
  void TaskComplete(int n);
  void TaskCompleteEnd(int n);
  void TurnPage();
  void SetPage() const;
  bool CheckPage() const { return FoundCount() % PER_PAGE == 0; }
  // The page follows from the finds, so a game saved while a page turned goes on at the next one.
  int PageByFinds() const { return std::min(PAGES, FoundCount() / PER_PAGE + 1); }
  // Whether the page shown lags behind the finds, as from the clearing of a page to its turn.
  bool PageLags() const { return page_ < PageByFinds(); }
  void ShowFinaleStage();
  void HandOverToChapter3();

  Object Objects() const { return Obj("obj_fieldremoval_objects"); }
  Object Sought(int n) const { return scene[TaskObject(ObjectTask(n))]; }
  Object Picture(int n) const { return Obj("spr_fieldremoval_taskpanel_object_{}", n); }
  Object Page(int page) const { return Obj("obj_fieldremoval_taskpanel_page{}", page); }

  int page_ = 1;  // the page shown, or turning
};

void FieldRemoval::InitPuzzle() {
  for (int n = 1; n <= OBJECTS; ++n) Sought(n).OnPress([this, n] { TaskComplete(n); });
}

// The scepter takes the field away, and the objects come through it as it fades.
void FieldRemoval::InitStory() {
  const std::string objects = Objects().Name();
  Use({.item = "magicscepter",
       .sound = "aud_use_magicscepter_timsroom",
       .animation = "anm_fieldremoval_use_scepter",
       // An inactive object's animation would wait for it, and hide the objects after they came.
       .play = Together({Does([this] { Objects().SetActive(true); }),
                         Animates(objects, Track::ALPHA,
                                  {{0, LINEAR, 0}, {OBJECTS_HIDDEN, LINEAR, 0}, {OBJECTS_SHOWN, LINEAR, 1}}),
                         Plays("anm_fieldremoval_use_scepter")}),
       .loc =
           [this] {
             Delete({"spr_fieldremoval_field"});
             ShowObjects();
             EditRecord().Erase(WAITING);
           },
       .after =
           [this] {
             // What the heroine said of the field on entering holds no longer.
             level.remarks.Withdraw("bbt_phrase_protective_field");
             BeginTasks();
           }});
  // Both are found in the scene itself, which is where the chapter's rooms lead no more.
  for (const std::string& step : Names{SCEPTER_STEP, WinStep()}) {
    HintRecord& record = level.hints.Edit(step);
    record.room = Name();
    record.zz.clear();
    record.zz_gate.clear();
  }
}

HoTasks FieldRemoval::Tasks() const {
  HoTasks tasks;
  for (int n = 1; n <= OBJECTS; ++n) tasks.push_back(PlainTask(ObjectTask(n)));
  return tasks;
}

void FieldRemoval::StartOver() {
  page_ = 1;
  Save();
}

void FieldRemoval::Restore() {
  page_ = PageByFinds();
  for (const HoFind& find : level.ho_frame.Found(Word()))
    Obj("spr_fieldremoval_taskpanel_{}", find.task).Delete();
}

// The field's flag and the page, which the scene writes over the frame's fields.
void FieldRemoval::Save() {
  Value& record = EditRecord();
  if (InStory() && !Done(SCEPTER_STEP)) {
    record[WAITING] = true;
    record.Erase(PAGE);
    return;
  }
  record.Erase(WAITING);
  record[PAGE] = page_;
}

void FieldRemoval::Enter() {
  story.LockMap(CHAPTER_ROOMS);
  if (InStory() && Won()) return ShowFinaleStage();
  if (!InStory()) ShowObjects();
  const bool shown = !TasksWait();
  if (shown) page_ = PageByFinds();
  Save();
  if (shown) SetPage();
}

void FieldRemoval::ShowObjects() const {
  Objects().SetActive(true).SetVisible(true).SetAlpha(1).SetInput(true);
}

void FieldRemoval::BeginTasks() {
  if (!Started()) level.ho_frame.InitHo(Word());
  page_ = 1;
  Save();
  ShowTasks();
  SetPage();
  level.audio.PlayMusEnv(SoundPath("aud_ho_mus"), true);
}

// Only the page shown takes presses; found objects have lost theirs. The pages before it keep their lit
// marks, and nothing else of them is left.
void FieldRemoval::SetPage() const {
  for (int page = 1; page <= page_; ++page) Page(page).SetActive(true).SetAlpha(1);
  for (int n = (page_ - 1) * PER_PAGE + 1; n <= page_ * PER_PAGE; ++n) {
    if (!IsFound(ObjectTask(n))) Sought(n).SetInput(true);
  }
}

void FieldRemoval::TaskComplete(int n) {
  if (IsFound(ObjectTask(n)) || PageOf(n) != page_) return;
  const Object from = Sought(n);
  Find(ObjectTask(n), from.Name());
  // The page is cleared: nothing more is found until the next one shows.
  if (CheckPage()) Lock(true);
  SendSpark(from, Picture(n), [this, n] { TaskCompleteEnd(n); });
}

// The page turns after the last spark of it has landed and its picture has gone. The last page is the
// scene's win, which the frame takes on.
void FieldRemoval::TaskCompleteEnd(int n) {
  Run(Finishes(Fades(Picture(n).Name(), 0, PICTURE_FADE)), [this] {
    if (SparksInFlight() == 0 && PageLags()) TurnPage();
  });
}

// Two fades may both find the page cleared. The first turns it, and the page shown is the next one at
// once: the other finds nothing left to turn, and the fade-in never starts again.
void FieldRemoval::TurnPage() {
  ++page_;
  Page(page_).SetActive(true);
  Locked(Animates(Page(page_).Name(), Track::ALPHA, {{0, LINEAR, 0}, {PAGE_FADE, LINEAR, 1}}), [this] {
    Save();
    SetPage();
  });
}

// After a load between the last find and the hand-over, only the finale is left to show.
void FieldRemoval::ShowFinaleStage() {
  for (int n = 1; n <= OBJECTS; ++n) Delete({Sought(n).Name(), Picture(n).Name()});
}

bool FieldRemoval::Outro() {
  level.ho_frame.HideTasks();
  ShowCutScene(level, {.video = "vid_fieldremoval_saving_grandma", .sound = "aud_timsroom_grannysrescue"})(
      [this] { HandOverToChapter3(); });
  // Behind the video the scene goes dark.
  scene[Name()].Animate(Track::TINT, {{0, LINEAR, 1}, {DARK_FROM, LINEAR, 1}, {DARK_AT, LINEAR, 0}});
  return true;
}

void FieldRemoval::HandOverToChapter3() {
  level.progress.SetEventDone(WinStep());
  level.event_queue.CallEventHandler(WinStep());
  level.key_tasks.KeyTaskDone();  // quietly: the next chapter sets its own
  level.audio.PlayMusEnv();
  HandOver(level, CHAPTER_3);
}

}  // namespace

std::unique_ptr<Room> MakeFieldRemoval(Level& level, Variant variant) {
  return std::make_unique<FieldRemoval>(level, variant);
}

}  // namespace game::level2
