// The button on the inventory bar that calls the current key task to mind.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class ButtonTask : public Widget {
 public:
  explicit ButtonTask(Level& level) : Widget(level, "int_button_task") {}
  void Init() override;

  void Update(bool state, std::string task);

 private:
  std::string task_current_;
};

}  // namespace game
