/*
 * Takes a mini-game through its visit and its win. The handler of the win step draws the room, as
 * won or as last saved, while the frame is shown and hidden only for a game not yet won.
 */
#include "game/levels/common/puzzle/mini_game.h"

#include "game/levels/common/achievements.h"
#include "game/levels/common/audio.h"
#include "game/levels/common/mini_game_frame.h"
#include "game/shared/event_queue.h"
#include "game/shared/kernel.h"
#include "game/shared/room_switcher.h"

namespace game {

void MiniGame::Init() {
  InitHint();
  level.events.AddSubscriber(
      WinStep(), [this] { Won() ? ShowWon() : Restore(); }, Name());
  InitPuzzle();
}

void MiniGame::PreOpen() {
  // A game already begun keeps its board, and a won one is not dealt again.
  if (!Started() && !Won()) StartOver();
  StartSoundAndMap("aud_mg_mus");
  Enter();
}

void MiniGame::Open() {
  if (!Won()) level.minigame.MiniGameShow();
}

void MiniGame::PreClose() {
  if (!Won()) level.minigame.MiniGameHide();
}

void MiniGame::Close() { level.audio.PlayMusEnv(); }

void MiniGame::Win() {
  // A second call stops here, so that the achievements count a win once.
  if (Won()) return;
  if (InStory()) level.achievements.PassingMgWin();
  level.minigame.MiniGameHide();
  Complete(WinStep());
  // The story ends here; what follows is for a replay alone.
  if (InStory()) return AfterWin();
  level.achievements.PassingSecretWin();
  level.common.LevelSwitch(MENU_LEVEL, FROM_REPLAY);
}

void MiniGame::AfterWin() { level.room.GotoRoom(HostRoom()); }

}  // namespace game
