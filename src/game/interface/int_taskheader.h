// Two tabs with which the task list and the inventory bar can share the bottom of a hidden-object scene.
// A level adds it after those two.
#pragma once

#include "game/interface/frame/widget.h"

namespace game {

class TaskHeader : public Widget {
 public:
  enum class Tab { TASKPANEL, INVENTORY };

  explicit TaskHeader(Level& level) : Widget(level, "int_taskheader", FullHand::KEEPS) {}
  void Init() override;

  void Show();
  void Hide();
  void MouseDown(Tab tab);

 private:
  void BringForward(Tab tab);

  Tab front_ = Tab::TASKPANEL;
  bool shown_ = false;
};

}  // namespace game
