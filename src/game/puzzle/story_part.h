// What a puzzle does for the story around it. A replay has no story: there every call here does nothing, so
// a puzzle is written once and asks its variant only where its own rules differ.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"
#include "game/puzzle/variant.h"
#include "game/story/stagecraft.h"

namespace game {

class StoryPart {
 public:
  StoryPart(Level& level, Variant variant) : level_(level), told_(variant == Variant::STORY) {}

  // The map: the room is visited and current; the rooms cannot be reached from it while the level runs.
  void VisitMap(const std::string& room) const;
  void LockMap(const Names& rooms) const;
  void Tutor(TutorialPage page) const;
  // The key task is done, and the next one, if any, begins.
  void KeyTaskDone(const std::optional<std::string>& next = {}) const;
  // A step of the story that the puzzle completes, and how that shows.
  void SetDone(const std::string& step, const Callback& shown = {}) const;
  // The action in the story, and nothing in the replay.
  Action Only(Action action) const { return told_ ? std::move(action) : Action(); }

 private:
  Level& level_;
  bool told_;
};

}  // namespace game
