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
// "Click to continue" comes once the whole text has stood long enough to be read: a press while it types
// shows the rest, and one before the prompt is kept, and closes the card as the prompt would come.
constexpr char DISMISS[] = "txt_int_dialog_task_dismiss";
constexpr char READING[] = "tmr_int_dialog_task_reading";
constexpr char LOCK[] = "dialog_task";

constexpr double TYPING_TIME = 1.5;
constexpr double READ_TIME = 0.8;  // the whole text at the least, before a press closes the card
constexpr double SHADE_TIME = 0.25;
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
  scene[READING].StopPlaying();
  show_ = false;
  close_asked_ = false;
  task_ = task;
  func_end_ = std::move(func_end);
  scene[HEADER].SetText(HeaderText(state));
  scene[DESCRIPTION].SetRawText("");
  scene[DONE_MARK].SetVisible(state == TaskState::DONE_TASK);
  scene[DISMISS].SetAlpha(0);
  // The card takes a press as soon as it shows. A closing that this showing cuts short holds the input no
  // longer.
  level.locks.CustomLock(false, LOCK);
  // The card is whole or gone: drawn faint or small over the room, it reads as one left behind, and its
  // words could not be read. Only the room darkens behind it by degrees.
  scene[BODY].SetVisible(true).SetInput(true).Stop(Track::ALPHA).SetAlpha(1);
  scene[CARD].SetVisible(true).Stop(Track::SCALE).SetScale(1);
  scene[SHADE].Stop(Track::ALPHA).SetAlpha(0).FadeTo(SHADE_ALPHA, SHADE_TIME, SMOOTH);
  level.effects.PrintText(DESCRIPTION, "str_dialog_task_" + task_, TYPING_TIME, [this] { Typed(); });
}

void DialogTask::Typed() {
  scene[READING].StartTimer(READ_TIME, [this] {
    show_ = true;
    scene[DISMISS].SetAlpha(1);
    if (close_asked_) Hide();
  });
}

void DialogTask::StopTypeAnim() { level.effects.ShowText(DESCRIPTION); }

void DialogTask::Press() {
  if (show_) return Hide();
  if (level.effects.Typing(DESCRIPTION)) return StopTypeAnim();
  close_asked_ = true;
}

// A press while the room brightens again was meant for what lies beneath: it is kept, and reaches it once
// the shade has gone, unless what follows the card holds the input then.
void DialogTask::Hide() {
  StopTypeAnim();
  scene[READING].StopPlaying();
  show_ = false;
  level.locks.CustomLock(true, LOCK, /*keeps=*/true);
  scene[BODY].SetInput(false);
  scene[CARD].SetVisible(false);
  scene[SHADE].FadeTo(0, SHADE_TIME, SMOOTH, [this] { HideEnd(); });
}

void DialogTask::HideEnd() {
  level.locks.CustomLock(false, LOCK);
  scene[BODY].SetVisible(false);
  engine::Run(std::exchange(func_end_, {}));
}

}  // namespace game
