// The running level's progress set in the live profile table: one record for each story step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/kernel/level_plan.h"
#include "game/kernel/module.h"

namespace game {

std::string_view ToString(ProgressType type);

class Progress : public Module {
 public:
  using Module::Module;

  // Absent in the menu level.
  std::optional<ProgressType> Current() const { return current_; }
  void SetCurrent(ProgressType type) { current_ = type; }

  // These run no handler: see EventQueue.
  void SetEventDone(std::string_view name);
  void SetEventStart(std::string_view name);
  bool IsEventDone(std::string_view name) const;
  bool IsEventStart(std::string_view name) const;
  bool AllDone(const Names& names) const;
  // The game time at which a step was last done, whatever the step.
  double LastDoneAt() const { return last_done_at_; }

  // A profile load replaces the table: keep no reference that these return.
  bool HasRecord(std::string_view name) const;
  const Value& Record(std::string_view name) const;  // null when there is none
  Value& EditRecord(std::string_view name);
  Value& Set();           // the whole progress set
  Value& ChapterState();  // its record "common"

 private:
  std::optional<ProgressType> current_;
  double last_done_at_ = -1;
};

}  // namespace game
