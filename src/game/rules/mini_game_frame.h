// What every puzzle shares: the info, reset and skip buttons, and a skip recharge that outlasts a visit.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"

namespace game {

class PuzzleHost;

// A puzzle is named as in its win step "win_<name>". Without a name it is the shown room.
class MiniGameFrame : public Module {
 public:
  using Module::Module;

  // True at the puzzle's first entry.
  bool MiniGameShow(const std::optional<std::string>& name = {});
  // True when the frame was closed. It stays up over a won puzzle, so call this before the win is recorded.
  bool MiniGameHide(const std::optional<std::string>& name = {});
  const std::optional<std::string>& CurrentMg() const { return current_mg_; }

  // Writes what is left of the recharges into the puzzle's win record.
  void SaveRecharge(const std::string& name);

  // The room or close-up that holds the open puzzle.
  PuzzleHost* Host() const;

  void ButtonSkipClick(bool skip_ready);
  void ButtonResetClick();
  void ButtonInfoClick();

 private:
  std::string NameOr(const std::optional<std::string>& name) const;

  std::optional<std::string> current_mg_;
};

}  // namespace game
