// The heroine's remarks in the black bar, and the game's answer to a wrong use.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"

namespace game {

class Remarks : public Module {
 public:
  using Module::Module;

  // With a `count` above 1, one of "<key>_1" to "<key>_<count>": in turn, or at random without a repeat.
  void ShowBbt(const std::string& key, int count = 1, bool random = false);
  // A remark made up in play, as one that names a room; `key` stands for it, as for what withdraws it.
  void Say(const std::string& key, const std::string& line);
  void WrongApply();
  // Takes the remark back if it is up, in any of its variants: what made it true has changed.
  void Withdraw(const std::string& key);
  // Takes the remark back as the place that it was said about goes: a zone that closes, or another that opens
  // over it. What the same press or play says with the change is about what comes, and stays; so does, as a
  // zone closes, the word that came with a step done, which is often what closes it.
  void Outlive(bool closing);
  // The close-up that closes next, at once, is closed by a step that began at `since`: what was said since
  // stays up.
  void KeepThroughClose(double since);
  void WrongApplyAudio();
  double SaidAt() const { return said_at_; }

 private:
  int DrawOtherThan(std::optional<int> last, int count);

  double said_at_ = 0;  // the game time of the last remark shown
  double kept_since_ = 0;
  std::optional<double> kept_at_;  // when a step asked for a close that keeps its words
};

}  // namespace game
