/*
 * Keeps the current task's name for the press handler, which reads it at the press, so Update can
 * change the task without binding the button again.
 */
#include "game/interface/int_button_task.h"

#include <utility>

#include "game/interface/frame/interface.h"

namespace game {
namespace {

constexpr double IDLE_ALPHA = 0.4;

}  // namespace

void ButtonTask::Init() {
  Root().Detach().AttachTo("obj_int_inventory_task");
  scene["obj_int_button_task"].OnPress(
      [this] { level.interface.DialogTaskShow(task_current_, TaskState::CURRENT_TASK); });
  Update(false, "none");
}

void ButtonTask::Update(bool state, std::string task) {
  task_current_ = std::move(task);
  // Without a task the button stays in view, faint and deaf to presses.
  Root().SetActive(state).SetInput(state).SetAlpha(state ? 1 : IDLE_ALPHA);
}

}  // namespace game
