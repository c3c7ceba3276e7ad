#include "game/story/hand_over.h"

#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/map_flags.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"

namespace game {
namespace {

void Follow(Level& level, const NextPlace& next) {
  if (next.diary_page > 0) level.map_flags.AddPageDiary(next.diary_page);
  if (!next.music.empty()) level.audio.PlayMusEnv(SoundPath(next.music));
  // A word said on arrival waits for the film that brought one there to be gone, words and all.
  if (!next.remark.empty())
    level.interface.AfterDialogVideo([&level, remark = next.remark] { level.remarks.ShowBbt(remark); });
  if (next.key_task) {
    level.key_tasks.KeyTaskDone(/*runtime=*/true, next.key_task->empty() ? std::nullopt : next.key_task);
  }
}

void Arrive(Level& level, const NextPlace& next) {
  if (next.chapter.empty()) {
    level.room_switcher.GotoRoom(next.room);
    return Follow(level, next);
  }
  Follow(level, next);
  // Nothing is saved here: the next chapter's first room does it.
  const ProgressType type = level.progress.Current().value_or(ProgressType::STD);
  Chapter state = level.profile.GetChapter(type);
  state.chapter = next.chapter;
  state.currentroom = next.room;
  level.profile.SetChapter(type, state);
  level.kernel.LevelSwitch(next.chapter);
}

}  // namespace

void HandOver(Level& level, NextPlace next) {
  if (!next.video) return Arrive(level, next);
  const CutScene video = *std::exchange(next.video, std::nullopt);
  ShowCutScene(level, video)([&level, next = std::move(next)] { Arrive(level, next); });
}

}  // namespace game
