// The task list of a hidden-object scene.
#pragma once

#include <string>
#include <vector>

namespace game {

// One stage of a task's hint. Two objects, of which the first is draggable, mean: drag it onto the second.
struct HoHintGroup {
  std::vector<std::string> objects{};
  std::string subroom{};  // the zoom zone in which they lie; "" for the scene itself
};

struct HoTask {
  std::string name{};               // "bottle"; on the task panel, the task id "tsk_tentroom_bottle"
  int count = 1;                    // objects still to find
  bool marked = false;              // it needs preparatory steps first
  std::vector<HoHintGroup> hint{};  // the hint takes the first group with something to click
};

using HoTasks = std::vector<HoTask>;

}  // namespace game
