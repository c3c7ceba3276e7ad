// The one open story task of the running progress set, as the key-task button and dialog show it.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"

namespace game {

class KeyTasks : public Module {
 public:
  using Module::Module;

  // `func_end` runs when the player has closed the dialog that announces the task.
  void KeyTaskAdd(const std::string& task, Callback func_end = {});
  // With `runtime` the player is first told that the open task is done. `func_end` runs when all is told.
  void KeyTaskDone(bool runtime = false, const std::optional<std::string>& new_task = {},
                   Callback func_end = {});
  // Hands the saved task to the button, after a level load.
  void KeyUpdate();

  std::optional<std::string> Current() const;

 private:
  void Store(const std::optional<std::string>& task);
};

}  // namespace game
