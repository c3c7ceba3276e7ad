/*
 * Runs a mini-game from entry to recorded win. PreOpen writes the start state on a first entry,
 * and Open shows the buttons unless the game is won. WinAfter plays the lead-in and finale under a
 * lock, and RecordWin then counts the win, marks the step done and leaves. While that plays
 * winning_ bars a second start, and afterwards Won does.
 */
#include "game/puzzle/mini_game.h"

#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_button_info.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/progress.h"
#include "game/rules/achievements.h"
#include "game/rules/mini_game_frame.h"
#include "game/services/audio.h"

namespace game {

void MiniGame::Init() {
  InitHint();
  level.event_queue.AddSubscriber(
      WinStep(), [this] { Won() ? ShowWon() : Restore(); }, Name());
  Listen<engine::ScreenChangeNotice>([this](const auto&) {
    if (level.mini_game_frame.CurrentMg() == Word()) PlaceButtons();
  });
  InitViews();
}

void MiniGame::PreOpen() {
  if (!Started() && !Won()) StartOver();
  StartSoundAndMap("aud_mg_mus");
  Enter();
}

void MiniGame::Open() {
  if (Won()) return;
  PlaceButtons();
  level.mini_game_frame.MiniGameShow();
}

void MiniGame::PreClose() {
  if (!Won()) level.mini_game_frame.MiniGameHide();
}

void MiniGame::Close() { level.audio.PlayMusEnv(); }

void MiniGame::Win(const Action& finale) { WinAfter({}, finale); }

void MiniGame::WinAfter(const Action& lead_in, const Action& finale) {
  if (Won() || winning_) return;
  const Callback begin = [this] {
    level.mini_game_frame.MiniGameHide();
    PlayWinSound();
  };
  // With a lead-in, begin waits its turn inside InOrder; without one it runs now, before the
  // finale starts.
  if (!lead_in) begin();
  if (!lead_in && !finale) return RecordWin();
  winning_ = true;
  // Stopping the cue midway clears winning_, so the win can begin again; a sequence that ends
  // normally drops this undo first.
  const Cue::Undo unwinds = OwnCue().OnStop([this] { winning_ = false; });
  Locked(lead_in ? InOrder({lead_in, Does(begin), finale}) : finale, [this, unwinds] {
    unwinds.Drop();
    winning_ = false;
    RecordWin();
  });
}

void MiniGame::RecordWin() {
  if (Won()) return;
  const WinOrder order = InStory() ? STORY_WIN : Def().replay_win;
  if (order.counts_first) CountWin();
  order.runs_handlers ? Complete(WinStep()) : level.progress.SetEventDone(WinStep());
  if (!order.counts_first) CountWin();
  LeaveWon();
}

void MiniGame::CountWin() {
  InStory() ? level.achievements.PassingMgWin() : level.achievements.PassingSecretWin();
}

void MiniGame::LeaveWon() { InStory() ? AfterWin() : LeaveScene(); }

void MiniGame::PlaceButtons() const {
  if (!buttons_) return;
  PlaceButton("info", buttons_->info);
  PlaceButton("reset", buttons_->reset);
  level.interface.PlacePuzzleButtons(true);
}

void MiniGame::PlaceButton(const char* button, ButtonPlace place) const {
  // The width beyond the field: on a screen 200 wider than FIELD_SIZE.x, a right-edge button moves
  // 200 further right, and the others move by their shift alone.
  const Vec2 across{place.right_edge ? level.engine.Width() - engine::FIELD_SIZE.x : 0, 0};
  const Vec2 facing{place.right_edge ? -1.0 : 1.0, 1};
  scene[Format("obj_int_button_{}_impl", button)].SetPos(place.shift + across).SetScale(facing);
  scene[Format("txt_int_button_{}", button)].SetScale(facing);
}

}  // namespace game
