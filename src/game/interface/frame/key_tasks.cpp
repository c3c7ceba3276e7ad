/*
 * Keeps one story task as text in the progress set and hands each change to the task button.
 * Adding and finishing both end in Store, which writes the field and then refreshes the button,
 * while the dialogs are asked for separately through the interface. No task is saved as the word
 * "none" and read back as an empty optional.
 */
#include "game/interface/frame/key_tasks.h"

#include "game/interface/frame/interface.h"
#include "game/interface/int_button_task.h"
#include "game/kernel/progress.h"

namespace game {
namespace {

constexpr char FIELD[] = "task_current";
constexpr char NO_TASK[] = "none";

}  // namespace

void KeyTasks::KeyTaskAdd(const std::string& task, Callback func_end) {
  Store(task);
  level.interface.DialogTaskShow(task, TaskState::NEW_TASK, std::move(func_end));
}

void KeyTasks::KeyTaskDone(bool runtime, const std::optional<std::string>& new_task, Callback func_end) {
  // Holds copies of the task and the callback, because the dialog may run it long after this call
  // has returned.
  const Callback announce_next = [this, new_task, func_end] {
    if (!new_task) return engine::Run(func_end);
    level.interface.DialogTaskShow(*new_task, TaskState::NEW_TASK, func_end);
  };
  // A task that was never set, as after a scene that the player passed by, is not reported done.
  const auto done = Current();
  if (runtime && done) {
    level.interface.DialogTaskShow(*done, TaskState::DONE_TASK, announce_next);
  } else {
    announce_next();
  }
  // Comes after `done` was read, since it overwrites that field. It does not wait for the dialogs,
  // so the button may change while the old task is still being announced.
  Store(new_task);
}

void KeyTasks::KeyUpdate() {
  const auto task = Current();
  if (auto* button = level.interface.Find<ButtonTask>())
    button->Update(task.has_value(), task.value_or(NO_TASK));
}

std::optional<std::string> KeyTasks::Current() const {
  const auto task = level.progress.Set().Get(FIELD).Text();
  return task == NO_TASK ? std::nullopt : task;
}

void KeyTasks::Store(const std::optional<std::string>& task) {
  level.progress.Set()[FIELD] = task.value_or(NO_TASK);
  KeyUpdate();
}

}  // namespace game
