/*
 * Passes a puzzle's story effects on to the map, tutorial, key tasks and progress, and drops them
 * when told_ is false.
 */
#include "game/puzzle/story_part.h"

#include "game/interface/frame/key_tasks.h"
#include "game/kernel/progress.h"
#include "game/rules/map_flags.h"

namespace game {

void StoryPart::VisitMap(const std::string& room) const {
  if (told_) level_.map_flags.VisitMapRoom(room);
}

void StoryPart::LockMap(const Names& rooms) const {
  if (!told_) return;
  level_.map_flags.LockMapRooms(rooms, true);
}

void StoryPart::Tutor(TutorialPage page) const {
  if (told_) level_.tutorial.TutorialShow(page);
}

void StoryPart::KeyTaskDone(const std::optional<std::string>& next) const {
  if (told_) level_.key_tasks.KeyTaskDone(/*runtime=*/true, next);
}

void StoryPart::SetDone(const std::string& step, const Callback& shown) const {
  if (!told_) return;
  level_.progress.SetEventDone(step);
  // Runs after the step is recorded, and not at all in a replay, so no rule of the puzzle may
  // depend on it.
  engine::Run(shown);
}

}  // namespace game
