#include "game/interface/int_dialog_task.h"

#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/int_dialog_video.h"
#include "game/services/effects.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char BODY[] = "obj_int_dialog_task";
constexpr char HEADER[] = "txt_int_dialog_task_header";
constexpr char DESCRIPTION[] = "txt_int_dialog_task_description";
constexpr char SHADE[] = "spr_int_dialog_task_shade";
constexpr char CARD[] = "grd_int_dialog_task_card";
constexpr char DONE_MARK[] = "spr_int_dialog_task_done";
// "Click to continue" comes once the whole text is there: a press while it types shows the rest, and the
// prompt coming up says that the next press closes the box.
constexpr char DISMISS[] = "txt_int_dialog_task_dismiss";
constexpr char LOCK[] = "dialog_task";

constexpr double SHOW_ANIM_TIME = 0.5;
constexpr double TYPING_TIME = 3 * SHOW_ANIM_TIME;
constexpr double PROMPT_TIME = 0.2;
constexpr double BOUNCE_TIME = 0.1;
constexpr double BOUNCE_SCALE = 1.05;
constexpr double SHADE_ALPHA = 0.4;

const char* HeaderText(TaskState state) {
  switch (state) {
    case TaskState::NEW_TASK: return "str_dialog_task_header_new_task";
    case TaskState::DONE_TASK: return "str_dialog_task_header_done_task";
    case TaskState::CURRENT_TASK: break;
  }
  return "str_dialog_task_header_current_task";
}

}  // namespace

void DialogTask::Init() {
  scene[BODY].OnPress([this] { Press(); });
}

void DialogTask::Show(const std::string& task, TaskState state, Callback func_end) {
  // Over a film the box would hide the picture: it waits for the film's end.
  if (auto* film = level.interface.Find<DialogVideo>(); film && film->GetDialogVideoActive()) {
    return film->AfterFilm([this, task, state, func_end] { Show(task, state, func_end); });
  }
  level.engine.bus.Send(CommandCloseDeployInv{});
  StopTypeAnim();  // of an earlier showing
  show_ = false;
  task_ = task;
  func_end_ = std::move(func_end);
  scene[HEADER].SetText(HeaderText(state));
  scene[DESCRIPTION].SetRawText("");
  scene[DONE_MARK].SetVisible(state == TaskState::DONE_TASK);
  scene[DISMISS].Stop(Track::ALPHA).SetAlpha(0);
  // The box takes a press as soon as it begins to show: one while it comes in brings it up whole. A closing
  // that this showing cuts short holds the input no longer.
  level.locks.CustomLock(false, LOCK);
  // The card comes in whole, growing from its middle as the room darkens behind it, and is never drawn
  // see-through over the room: a pale box there reads as one left behind.
  coming_in_ = true;
  scene[BODY].SetVisible(true).SetInput(true).Stop(Track::ALPHA).SetAlpha(1);
  scene[SHADE].SetAlpha(0).FadeTo(SHADE_ALPHA, SHOW_ANIM_TIME, SMOOTH);
  scene[CARD].Animate(
      Track::SCALE,
      {{0, LINEAR, 0}, {SHOW_ANIM_TIME - BOUNCE_TIME, SMOOTH, BOUNCE_SCALE}, {SHOW_ANIM_TIME, SMOOTH, 1}},
      [this] { coming_in_ = false; });
  // Its words begin as it comes in, so that it never reads as an empty box.
  StartTyping();
}

void DialogTask::StartTyping() {
  level.effects.PrintText(DESCRIPTION, "str_dialog_task_" + task_, TYPING_TIME, [this] {
    show_ = true;
    scene[DISMISS].FadeTo(1, PROMPT_TIME);
  });
}

void DialogTask::StopTypeAnim() { level.effects.ShowText(DESCRIPTION); }

void DialogTask::Press() {
  if (show_) return Hide();
  if (std::exchange(coming_in_, false)) {
    scene[CARD].Stop(Track::SCALE).SetScale(1);
    scene[SHADE].Stop(Track::ALPHA).SetAlpha(SHADE_ALPHA);
  }
  StopTypeAnim();
}

// A press while the box fades away was meant for what lies beneath: it is kept, and reaches it once the box
// has gone, unless what follows the box holds the input then.
void DialogTask::Hide() {
  StopTypeAnim();
  level.locks.CustomLock(true, LOCK, /*keeps=*/true);
  scene[BODY].FadeTo(0, SHOW_ANIM_TIME, SMOOTH, [this] { HideEnd(); });
}

void DialogTask::HideEnd() {
  level.locks.CustomLock(false, LOCK);
  show_ = false;
  scene[BODY].SetInput(false).SetVisible(false);
  engine::Run(std::exchange(func_end_, {}));
}

}  // namespace game
