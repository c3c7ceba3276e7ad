// Offers to continue or restart the main story and, once that is won, the bonus chapter.
#pragma once

#include "game/interface/dialogs/system_dialog.h"
#include "game/kernel/level_plan.h"

namespace game {

class PlayChoiceDialog : public SystemDialog {
 public:
  explicit PlayChoiceDialog(Level& level) : SystemDialog(level, "playchoice") {}

  void Show();
  // Fills the window for the current profile, and has its pictures made ready before it is shown: the small
  // picture of a room is drawn from the whole room, which takes longer than a frame.
  void Prepare();
  void ButtonMouseDown(const std::string& button, const std::string& param) override;

  // Wipes a story's progress, saves, and asks for the new game's mode.
  void Restart(ProgressType story);
  void ResetConfirmed() { Restart(resetprogress_); }

 private:
  void Open();
  void PlacePanel(ProgressType story, double x, bool shown) const;
  void FillPanel(ProgressType story) const;
  void Play(ProgressType story);

  ProgressType resetprogress_ = ProgressType::STD;  // what the "reset" box asks about
};

}  // namespace game
