// The key-task dialog: types the chapter's present goal, letter by letter.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

enum class TaskState;

class DialogTask : public Widget {
 public:
  explicit DialogTask(Level& level) : Widget(level, "int_dialog_task") {}

  void Init() override;
  void Dismiss() override { Press(); }

  // `func_end` runs once, when the dialog has closed.
  void Show(const std::string& task, TaskState state, Callback func_end = {});
  void Hide();
  void StopTypeAnim();
  // From the prompt's coming to the press that closes the card.
  bool Showing() const { return show_; }

 private:
  void Press();
  void Typed();
  void HideEnd();

  std::string task_;
  Callback func_end_;
  bool show_ = false;
  bool close_asked_ = false;  // by a press before the prompt
};

}  // namespace game
