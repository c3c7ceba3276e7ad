/*
 * Keeps one entry for each task of a hidden-object scene and draws it as a line of text.
 * CompleteTask lowers the counts at once, plays the effect and lets FindEnded redraw the lines;
 * when every count is spent and no effect is running, EventDialogHoShow goes out. The hint draws
 * on the same entries, through UnfoundTasks and Clickable to GetHoHint. Effects outlive the call
 * that starts them, so showing_ tells whether the list they belong to is still the current one.
 */
#include "game/interface/int_taskpanel.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/notices.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_taskheader.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/services/audio.h"
#include "game/services/effects.h"

namespace game {
namespace {

constexpr std::size_t LINES = 12;
constexpr double LINE_WIDTH = 134;  // longer words are set smaller
constexpr Color NORMAL_COLOR{0.95294, 0.81569, 0.70588};
constexpr Color MARKED_COLOR{1, 0.07843, 0.07843};
constexpr Color COMPLETED_COLOR{0.36863, 0.44706, 0.7451};

constexpr double SLIDE_TIME = 0.45;
constexpr double SHOWN_Y = 690;
constexpr double HIDDEN_Y = 888;
constexpr double FIND_TIME = 1;
constexpr double SPARKS_FADE_TIME = 0.4;

// Its scene keeps this task a secret until the others are found.
constexpr char UNLISTED_TASK[] = "tsk_magichos_forcesign";

std::string PicturePanel(const std::string& ho_name) { return Format("obj_{}_taskpanel", ho_name); }

}  // namespace

void TaskPanel::Init() {
  Listen<CommandTaskPanelIncreaseZ>([this](auto&) { Root().SetDepth(Root()->depth + 1); });
  Listen<CommandTaskPanelDecreaseZ>([this](auto&) { Root().SetDepth(Root()->depth - 1); });
  Listen<engine::LevelKeyNotice>([this](const auto& notice) {
    if (notice.key == engine::KEY_SPACE) WinByKey();
  });
}

// Replaces the whole list. The new number in showing_ cuts off finds still fading from the old
// one, whose line indexes could point at other tasks or past the end.
void TaskPanel::Show(const HoTasks& tasks, double wait) {
  shown_ = true;
  ++showing_;
  entries_.clear();
  for (const HoTask& task : tasks) entries_.push_back({task});
  for (std::size_t line = 0; line < LINES; ++line) DrawLine(line);
  BeginShow();
  // With a wait of 0.15 the panel stays at 888 until then and reaches 690 at 0.6 seconds.
  Impl().Animate(Track::POS_Y,
                 {{0, LINEAR, HIDDEN_Y}, {wait, EASE_OUT, HIDDEN_Y}, {wait + SLIDE_TIME, EASE_OUT, SHOWN_Y}},
                 [this] { EndShow(); });
}

void TaskPanel::Hide() {
  if (!shown_) return;
  shown_ = false;
  BeginHide();
  Impl().Animate(Track::POS_Y, {{0, EASE_IN, Impl()->pos.y}, {HAND_OVER, EASE_IN, HIDDEN_Y}},
                 [this] { EndHide(); });
}

void TaskPanel::DrawLine(std::size_t index) {
  // Lines beyond the last task are hidden, and the return below keeps them from indexing entries_.
  // Objects are numbered from 1, entries from 0.
  const Object line =
      scene[Format("obj_int_taskpanel_task_{}", index + 1)].SetVisible(index < entries_.size());
  if (!line->visible) return;

  const HoTask& task = entries_[index].task;
  const bool complete = task.count < 1;
  // A mark outranks completion, so a marked task keeps the mark's colour even when its count is
  // spent.
  const Color color = task.marked ? MARKED_COLOR : complete ? COMPLETED_COLOR : NORMAL_COLOR;
  const Object text =
      scene[Format("txt_int_taskpanel_task_{}", index + 1)]
          .SetText(task.count > 1 ? "str_int_taskpanel_pattern_multiple" : "str_int_taskpanel_pattern")
          .SetParam(0, Format("{}", color.r))
          .SetParam(1, Format("{}", color.g))
          .SetParam(2, Format("{}", color.b))
          .SetParam(3, level.engine.strings.Get(task.name))
          .SetParam(4, Format("{}", task.count))
          .SetAlpha(task.name == UNLISTED_TASK ? 0 : 1);
  // The lower bound of 1 keeps the division below from meeting a zero width.
  const double width = std::max(text.DrawnSize().x, 1.0);
  const Object strike = scene[Format("spr_taskpanel_task_line_{}", index + 1)].SetVisible(complete);
  strike.SetSize(Vec2{width, strike.DrawnSize().y});
  // Words 201 wide are scaled by 134 / 201, about 0.67; words 100 wide keep their size, as the
  // scale never exceeds 1.
  line.SetDepth(complete ? -1 : 0).SetScale(std::min(1.0, LINE_WIDTH / width));
}

void TaskPanel::SetTaskMark(const std::string& task_id, bool marked) {
  for (std::size_t line = 0; line < entries_.size(); ++line) {
    if (entries_[line].task.name != task_id) continue;
    entries_[line].task.marked = marked;
    DrawLine(line);
  }
}

// ---- Finds

void TaskPanel::CompleteTask(const std::string& task_id, const std::string& object, bool no_anim) {
  if (level.engine.Loading()) scene[object].Delete();
  scene[object].SetInput(false);

  std::vector<std::size_t> lines;
  // A hidden panel counts nothing, though the object still loses its input and may fade. Entries
  // already at zero are passed over, so a repeated find cannot take a count below it.
  for (std::size_t line = 0; shown_ && line < entries_.size(); ++line) {
    Entry& entry = entries_[line];
    if (entry.task.name != task_id || entry.task.count < 1) continue;
    --entry.task.count;
    // The count drops now, so that the hint no longer offers a spent task, while this number holds
    // back the end of the scene until the effect is over.
    ++entry.effects;
    lines.push_back(line);
  }
  if (auto* header = level.interface.Find<TaskHeader>()) header->MouseDown(TaskHeader::Tab::TASKPANEL);

  if (no_anim || !scene[object].Exists()) return FindEnded(lines);
  PlayFindEffect(scene[object], [this, lines, showing = showing_] {
    if (showing == showing_) FindEnded(lines);
  });
  for (const std::size_t line : lines) {
    // The line's glow peaks at 0.7 seconds and is gone at 1, when the find ends and the line is
    // redrawn.
    scene[Format("spr_int_taskpanel_task_{}", line + 1)].Animate(
        Track::ALPHA, {{0, EASE_OUT, 0}, {0.7 * FIND_TIME, EASE_OUT, 1}, {FIND_TIME, EASE_OUT, 0}});
  }
}

void TaskPanel::PlayFindEffect(const Object& object, Callback done) {
  if (sound_clk_play) level.audio.PlaySfx(Format("aud_hoclk{}_sfx", level.engine.random.Int(1, 3)));
  if (sound_play) level.audio.PlaySfx("aud_hide_sfx");

  // The object moves to INT_TOP first, so its position can be given as it stands to the sparks,
  // which are created under the same parent. It stays opaque for half a second and fades in the
  // other half.
  object.AttachInPlace(INT_TOP).Animate(Track::ALPHA,
                                        {{0, LINEAR, 1}, {FIND_TIME / 2, LINEAR, 1}, {FIND_TIME, LINEAR, 0}});
  const Object sparks = scene.Create(Kind::PARTICLES, "pfx_int_taskpanel_collect_" + object.Name(), INT_TOP)
                            .SetRes(Effects::PICK_UP_PARTICLES)
                            .SetPos(object->pos)
                            .SetDepth(10)
                            .SetMask(object.Name())
                            .Play();
  // The end hangs on a timer of its own, since the scene may delete the object before it has faded.
  level.effects.DelayFunc(
      FIND_TIME,
      [sparks, done] {
        sparks.FadeTo(0, SPARKS_FADE_TIME, LINEAR, [sparks] { sparks.Delete(); });
        // The find ends as the sparks begin to fade, not 0.4 seconds later when they are deleted.
        done();
      },
      INT_TOP);
}

void TaskPanel::FindEnded(const std::vector<std::size_t>& lines) {
  for (const std::size_t line : lines) {
    --entries_[line].effects;
    DrawLine(line);
  }
  // Of two finds half a second apart that finish the list, the first ends with the other's effect
  // still counted and sends nothing; the second sends the event.
  const auto completed = [](const Entry& entry) { return entry.task.count < 1 && entry.effects == 0; };
  // Without lines the call changed no count. The test stops an unlisted object, or one reported
  // again after the last find, from sending the event a second time, and an empty list from
  // passing as complete.
  if (shown_ && !lines.empty() && std::ranges::all_of(entries_, completed)) {
    level.engine.bus.Send(EventDialogHoShow{});
  }
}

// The engine sends level keys in developer builds only.
void TaskPanel::WinByKey() {
  if (!shown_ || entries_.empty() ||
      GetObjectPrefix(level.room_switcher.GetCurrentRoom().value_or("")) != "ho")
    return;
  // The room is looked up before the event goes out, so HoComplete is called on the one that was
  // current at the key press.
  Room* room = level.level_loader.FindRoom(level.room_switcher.GetCurrent());
  level.engine.bus.Send(EventDialogHoShow{});
  if (room) room->HoComplete();
}

// ---- The hint

HoTasks TaskPanel::UnfoundTasks() const {
  HoTasks unfound;
  for (const Entry& entry : entries_) {
    if (shown_ && entry.task.count > 0) unfound.push_back(entry.task);
  }
  return unfound;
}

// Groups are tried in order, and the first one in this zone with an object that takes input
// supplies the whole answer; later groups are not added to it. Found objects drop out because
// CompleteTask switches off their input.
Names TaskPanel::Clickable(const HoTask& task, const std::string& zone) const {
  Names clickable;
  for (const HoHintGroup& group : task.hint) {
    if (group.subroom != zone) continue;
    std::ranges::copy_if(group.objects, std::back_inserter(clickable),
                         [this](const std::string& object) { return scene[object]->input; });
    if (!clickable.empty()) break;
  }
  return clickable;
}

std::vector<HintTarget> TaskPanel::GetHoHint() {
  if (!shown_) return {};
  const std::string zone = level.zoom_zones.GetCurrentSubRoom().value_or("");
  // A couples scene names here the kind of which the player has uncovered one half.
  const std::string choose = level.progress.Record("win_" + GetObjectName(level.room_switcher.GetCurrent()))
                                 .Get("choose")
                                 .Text()
                                 .value_or("");

  std::vector<Names> candidates;
  for (const HoTask& task : UnfoundTasks()) {
    if (!choose.empty() && !Contains(task.name, "_" + choose + "_")) continue;
    // Each task is one candidate however many objects it has, so the number of its objects does
    // not decide how it fares in the draw. The hint then points at all objects of the task drawn.
    if (Names objects = Clickable(task, zone); !objects.empty()) candidates.push_back(std::move(objects));
  }
  // With nothing to find in an open zone, the hint points at that zone's button in the frame.
  // Outside a zone there is no such button, and the result is empty.
  if (candidates.empty()) {
    if (zone.empty()) return {};
    candidates.push_back({"obj_int_frame_subroom_button_" + zone});
  }

  std::vector<HintTarget> targets;
  for (const std::string& object : level.engine.random.Pick(candidates)) {
    targets.push_back({scene[object].ScreenPos(), object});
  }
  return targets;
}

void TaskPanel::ShowHoHint() {
  if (const auto targets = GetHoHint(); !targets.empty()) {
    return level.engine.bus.Send(CommandEffectShowHoHint{targets});
  }
  level.engine.log.Write("Warning! No available tasks for hinterface.");
}

// ---- Looks

void TaskPanel::HideTextPanel(const std::string& ho_name) {
  scene["obj_int_taskpanel"].SetVisible(false);
  scene[PicturePanel(ho_name)].AttachTo("spr_int_taskpanel");
}

void TaskPanel::ShowTextPanel(const std::string& ho_name) {
  scene["obj_int_taskpanel"].SetVisible(true);
  scene[PicturePanel(ho_name)].Detach();
}

void TaskPanel::ShowTitle() { scene["spr_int_taskpanel_title"].SetVisible(true); }
void TaskPanel::HideTitle() { scene["spr_int_taskpanel_title"].SetVisible(false); }
void TaskPanel::SetFreeze(bool frozen) { scene["spr_int_taskpanel_freeze"].SetVisible(frozen); }

}  // namespace game
