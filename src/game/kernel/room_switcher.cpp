#include "game/kernel/room_switcher.h"

#include <algorithm>

#include "engine/layouts.h"
#include "engine/log.h"
#include "engine/notices.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/zoom_zones.h"

namespace game {
namespace {

constexpr char BLACK_NAME[] = "spr_room_black_screen";

void FadeBlack(const Object& black, double from, double to, Callback done) {
  black.AttachTo(engine::LEVEL_ROOT).SetActive(true).SetVisible(true);
  black.Animate(Track::ALPHA, {{0, LINEAR, from}, {RoomSwitcher::FADE_TIME / 2, LINEAR, to}},
                std::move(done));
}

}  // namespace

void Room::LeaveScene() {
  if (const auto exit = ExitRoom()) level.room_switcher.GotoRoom(*exit);
}

void RoomSwitcher::GotoRoom(const std::string& room) {
  // A way to a room that the level does not have leads nowhere, rather than into the dark.
  if (!level.level_loader.FindRoom(room)) return level.engine.log.Miss("room", room);
  const std::string target = room;  // it may be one of the names that storing changes
  if (level.kernel.LevelName() != MENU_LEVEL)
    Store(target);  // the menu's rooms are not a place to come back to
  GotoRoomUnsaved(target);
}

void RoomSwitcher::GotoRoomUnsaved(const std::string& room) {
  level.engine.bus.Send(engine::ZoomResetCommand{});
  level.engine.bus.Send(RoomNotice{RoomPhase::GOING, room});
  Switch(room);
}

void RoomSwitcher::GotoStartRoom(const std::string& start_room) {
  const LevelPlan& plan = level.level_loader.Plan();
  const std::string saved = level.profile.GetChapter(plan.type).currentroom.value_or("");
  const bool playable = std::ranges::count(plan.room_names, saved) > 0 && level.level_loader.FindRoom(saved);
  GotoRoom(playable ? saved : start_room);
}

void RoomSwitcher::SetCurrentRoomActive(bool on) { scene[shown_].SetActive(on); }

void RoomSwitcher::Store(const std::string& room) {
  previous_ = shown_;
  stored_ = room;
  const ProgressType story = level.profile.CurrentProgress();
  Chapter state = level.profile.GetChapter(story);
  state.currentroom = room;
  level.profile.SetChapter(story, state);
  level.event_queue.CallRoomEventHandlers(room);
}

// A newer switch replaces the fade of an older one, and so its continuation.
void RoomSwitcher::Switch(const std::string& room) {
  SetSwitching(true);
  ++switches_;
  if (shown_.empty()) return BlackReached(room);
  if (Room* leaving = level.level_loader.FindRoom(shown_)) leaving->PreClose();
  scene[shown_].SetInput(false).SetActive(false);
  Foresee(room);
  FadeBlack(scene[BLACK_NAME], 0, 1, [this, room] { BlackReached(room); });
}

void RoomSwitcher::BlackReached(const std::string& room) {
  Foresee("");  // the room is on show from here on
  const int this_switch = switches_;
  level.zoom_zones.EndZoomOuts();
  if (Room* leaving = level.level_loader.FindRoom(shown_)) {
    leaving->StopVisit();
    leaving->Close();
  }
  scene[shown_].AttachTo(ROOM_HUB).SetActive(true);
  if (autosave_) level.profile.Save();

  shown_ = room;
  scene[room].AttachTo(engine::LEVEL_ROOT);
  if (Room* entered = level.level_loader.FindRoom(room)) entered->PreOpen();
  level.engine.bus.Send(RoomNotice{RoomPhase::ENTERING, room});
  scene[room].SetInput(false).SetActive(false).SetVisible(true).SetAlpha(1);
  if (switches_ == this_switch) FadeBlack(scene[BLACK_NAME], 1, 0, [this] { BlackGone(); });
}

void RoomSwitcher::BlackGone() {
  SetSwitching(false);
  scene[BLACK_NAME].SetActive(false).SetVisible(false).AttachTo(ROOM_HUB);
  scene[shown_].SetInput(true);
  level.engine.bus.Send(RoomNotice{RoomPhase::SHOWN, shown_});
  if (Room* entered = level.level_loader.FindRoom(shown_)) entered->Open();
  // The room's Open may already have led on to another room.
  if (!switching_) scene[shown_].SetActive(true);
}

// What the HUD opened during the fade would belong to a room that is going, or freeze the one that is coming.
void RoomSwitcher::SetSwitching(bool on) { switching_ = on; }

void RoomSwitcher::Foresee(const std::string& room) {
  if (!coming_.empty()) level.engine.layouts.Withdraw(coming_);
  coming_ = room;
  if (!coming_.empty()) level.engine.layouts.Expect(coming_);
}

}  // namespace game
