// Review mode: the game stands still under a field where each press adds a numbered note, and the second
// Pause or F12 saves the screen with its notes.
#pragma once

#include <optional>
#include <string>

#include "engine/message_bus.h"

namespace game {

class Cheater;
class Level;

class ReviewMode {
 public:
  ReviewMode(Level& level, Cheater& console) : level(level), console_(console) {}

  bool On() const { return enabled_; }
  bool Editing() const { return editing_; }

  void Toggle();  // on, or the screenshot that ends it
  void Mark();    // a note at the pointer
  void FinishNote();
  void MarkUp();
  void MarkDown();
  void End();  // the notes go, and the game runs again

 private:
  void LinkUpdate(int n);
  void BackUpdate();

  Level& level;
  Cheater& console_;
  bool enabled_ = false;
  int mark_count_ = 0;
  bool editing_ = false;
  std::optional<int> dragged_;
  engine::Subscription answer_;
};

}  // namespace game
