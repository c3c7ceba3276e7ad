/*
 * Runs a small search whose finds live in the task's progress record, not in the widget, so a
 * later showing resumes where the last one stopped. Show places the panel and removes what was
 * found before, MiniHoTaskFind records one more find, and both end in a recount by Refresh. When
 * the count is full, Win marks the step done and leads to Finish, at once or from a press on the
 * prize dialog. Show has to come before a find, as it sets the task that the find is recorded
 * under.
 */
#include "game/interface/int_button_mini_ho.h"

#include <algorithm>
#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/int_dialog_ho.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/object_names.h"
#include "game/kernel/progress.h"
#include "game/services/audio.h"
#include "game/services/effects.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char PANEL[] = "obj_int_button_mini_ho";
constexpr double DEPTH_IN_ZONE = 150;
constexpr Vec2 CORNER_INSET{30, -40};
constexpr double FADE_TIME = 0.3;
constexpr double FIND_TIME = 0.5;
constexpr double DIALOG_LOCK_TIME = 0.7;

}  // namespace

void MiniHo::Init() { Root().Detach(); }

Names MiniHo::Found(const std::string& task) const {
  Names found;
  for (const Value& object : level.progress.Record(task).Get("found").Items()) {
    if (auto name = object.Text()) found.push_back(*std::move(name));
  }
  return found;
}

void MiniHo::Show(MiniSearch search) {
  search_ = std::move(search);
  const Object zone = scene["zz_" + search_.scene];
  const Vec2 corner{-zone.DrawnSize().x / 2, zone.DrawnSize().y / 2};
  Root().AttachTo(zone.Name()).SetDepth(DEPTH_IN_ZONE);
  // Positions count from the zone's middle with y downwards: an 800 by 600 zone has its corner at
  // (-400, 300), and the inset puts the panel at (-370, 260).
  scene[PANEL].SetPos(search_.position.value_or(corner + CORNER_INSET)).FadeTo(1, FADE_TIME, EASE_OUT);
  scene["spr_int_button_mini_ho_picture"].SetRes(scene[search_.picture]->res);
  for (const std::string& object : Found(search_.task)) scene[object].Delete();
  Refresh();
  // The list can be full with the step not yet done, if the search was left during the last find's
  // effect; it is won here instead.
  if (Complete()) Win();
}

void MiniHo::Hide() {
  level.audio.StopAudio(Channel::ENV, "common/audio/aud_new_ho_env");
  scene[PANEL].FadeTo(0, FADE_TIME, EASE_OUT, [this] { Root().Detach(); });
}

void MiniHo::UpdateLocation(const std::string& task, const std::string& prefix) {
  for (const std::string& object : Found(task)) {
    // The last character alone is the number: prefix "spr_cup" and a find ending in "_3" delete
    // "spr_cup_3".
    if (!object.empty()) scene[Format("{}_{}", prefix, object.back())].Delete();
  }
}

void MiniHo::MiniHoTaskFind(const std::string& object, const std::string& location) {
  // Held until the effect ends; the last find hands the lock on to Win, which releases it.
  level.locks.Lock(true);
  level.audio.PlaySfx("aud_hide_sfx");
  level.progress.EditRecord(search_.task)["found"].Append(object);
  level.effects.PlayEffectHO(
      object, [this] { Complete() ? Win() : level.locks.Lock(false); }, FIND_TIME);
  scene.Delete({object, location});
  Refresh();
}

// The counter, and the hint's next object.
void MiniHo::Refresh() {
  const Names found = Found(search_.task);
  scene["txt_int_button_mini_ho_count"].SetRawText(Format("{}/{}", found.size(), search_.objects.size()));
  const auto next = std::ranges::find_if(
      search_.objects, [&](const std::string& object) { return std::ranges::count(found, object) == 0; });
  if (next == search_.objects.end()) return;
  level.engine.bus.Send(MiniHoNextNotice{search_.task, *next});
}

bool MiniHo::Complete() const {
  return Found(search_.task).size() >= search_.objects.size() && !level.progress.IsEventDone(search_.task);
}

void MiniHo::Win() {
  // Marked first, so that Complete turns false and a later showing does not win the same search
  // again.
  level.progress.SetEventDone(search_.task);
  auto* dialog = search_.no_dialog ? nullptr : level.interface.Find<DialogHo>();
  if (!dialog) {
    level.locks.Lock(false);
    return Finish();
  }
  dialog->Show(Format("spr_{}_win", search_.scene));
  dialog->SetPress([this, dialog] {
    level.audio.PlaySfx("aud_get_inv_sfx");
    Finish();
    dialog->Hide();
  });
  level.audio.PlaySfx("aud_win_miniho");
  // At 0.7 seconds this outlasts the dialog's entrance of 0.6, so presses wait until the prize is
  // fully in.
  level.effects.DelayFunc(DIALOG_LOCK_TIME, [this] { level.locks.Lock(false); });
}

void MiniHo::Finish() {
  Hide();
  engine::Run(search_.done);
  level.event_queue.CallEventHandler(search_.task);
}

}  // namespace game
