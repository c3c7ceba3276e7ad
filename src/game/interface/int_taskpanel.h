// The list of what is left to find in a hidden-object scene. It counts finds and chooses the scene's hint.
#pragma once

#include <string>
#include <vector>

#include "game/interface/frame/widget.h"
#include "game/interface/ho_task.h"
#include "game/kernel/click_messages.h"

namespace game {

class TaskPanel : public Widget {
 public:
  explicit TaskPanel(Level& level) : Widget(level, "int_taskpanel") {}
  void Init() override;

  // Where the panel takes the bar's place at the bottom of the screen, the one goes before the other comes:
  // the bar fades in this time, while the panel waits or slides away.
  static constexpr double HAND_OVER = 0.15;

  // Their names are task ids. The panel slides in once `wait` has passed.
  void Show(const HoTasks& tasks, double wait = 0);
  void Hide();                           // it slides away in the hand-over's time
  bool Shown() const { return shown_; }  // from its show to its hide
  // EventDialogHoShow follows when the effect of the last find has ended.
  void CompleteTask(const std::string& task_id, const std::string& object, bool no_anim = false);
  void SetTaskMark(const std::string& task_id, bool marked);

  HoTasks UnfoundTasks() const;         // with the counts that remain
  std::vector<HintTarget> GetHoHint();  // empty when there is nothing to point at
  void ShowHoHint();

  // A scene's own picture panel, "obj_<ho_name>_taskpanel", takes the place of the lines. It is centred on
  // its origin, and has 540 x 92 to fill.
  void HideTextPanel(const std::string& ho_name);
  void ShowTextPanel(const std::string& ho_name);
  void ShowTitle();
  void HideTitle();
  void SetFreeze(bool frozen);

  bool sound_play = true;
  bool sound_clk_play = false;

 private:
  struct Entry {
    HoTask task;      // its count falls at each find
    int effects = 0;  // finds that are still fading
  };

  void DrawLine(std::size_t index);
  void PlayFindEffect(const Object& object, Callback done);
  void FindEnded(const std::vector<std::size_t>& lines);
  Names Clickable(const HoTask& task, const std::string& zone) const;
  void WinByKey();

  std::vector<Entry> entries_;  // one for each line; they stay on it while the panel slides out
  bool shown_ = false;
  int showing_ = 0;  // numbers the lists, so that a find from an earlier one changes nothing
};

}  // namespace game
