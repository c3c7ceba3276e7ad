// What every hidden-object scene shares: its finds and marked tasks, kept in its win record, and its end.
#pragma once

#include <string>
#include <vector>

#include "game/interface/ho_task.h"
#include "game/kernel/module.h"

namespace game {

class Room;

struct HoFind {
  std::string task;
  std::string object;
};

// A scene is named without its prefix: "magichos".
class HoFrame : public Module {
 public:
  using Module::Module;

  void InitHo(const std::string& scene_name);  // at the first entry
  // The shown scene's list goes up, less what earlier visits found, and its clock runs; the bar makes way.
  void ShowTasks(HoTasks tasks);
  void HideTasks();
  // After a load: removes what was found. A replay keeps the objects, detached.
  enum class FoundObjects { DELETE, DETACH };
  void ProcessHoStart(const std::string& scene_name, FoundObjects found);

  // A marked task's object can only be found after an extra action.
  void SetMarkedTask(const std::string& scene_name, const std::string& task);
  void UnmarkTask(const std::string& scene_name, const std::string& task);
  bool IsUnmarkedTask(const std::string& scene_name, const std::string& task) const;

  // Records a find in the shown scene, and ticks its task.
  void HoTaskFind(const std::string& object, const std::string& task, bool no_anim = false);
  bool HoTaskIsFound(const std::string& scene_name, const std::string& object) const;
  std::vector<HoFind> Found(const std::string& scene_name) const;

  void LastFindMade();
  void DialogHoShow();  // the last task is ticked
  void DialogHoHide();  // the player has closed the win dialog

 private:
  void RecordWin(const Room& room);

  int finds_left_ = 0;  // in the shown scene
};

}  // namespace game
