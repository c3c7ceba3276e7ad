/*
 * Turns the state of a running level into Value tables and lists, and answers whether a press
 * would be taken by a lock. InputLocked is the base: PointerLocked narrows its answer by what lies
 * under the pointer, and DescribeState reports it as one field. The functions read the modules
 * afresh at each call and keep nothing between calls, so a result is a snapshot.
 */
#include "game/assembly/inspection.h"

#include <array>

#include "engine/log.h"
#include "engine/pointer.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_inventory.h"
#include "game/interface/int_pet.h"
#include "game/interface/int_taskpanel.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/hints.h"
#include "game/services/handheld.h"

namespace game {
namespace {

Value Describe(const HintRecord& record) {
  constexpr std::array TYPES{"get", "use", "click", "win"};
  Value hint;
  // The enum's number is the index, so the words must stay in the order of HintType's values; a
  // value past the fourth would read outside the array.
  hint["type"] = TYPES[static_cast<std::size_t>(record.type)];
  // The pairs hold references into record, so no name is copied here.
  const std::pair<std::string_view, const std::string&> names[] = {{"room", record.room},
                                                                   {"zz", record.zz},
                                                                   {"zz_gate", record.zz_gate},
                                                                   {"subzz", record.subzz},
                                                                   {"subzz_gate", record.subzz_gate},
                                                                   {"get_obj", record.get_obj},
                                                                   {"inv_obj", record.inv_obj},
                                                                   {"use_place", record.use_place}};
  for (const auto& [field, name] : names) {
    // An empty name is left out, so a reader tests whether the key is there; show_self follows the
    // same rule.
    if (!name.empty()) hint[field] = name;
  }
  if (record.show_self) hint["show_self"] = true;
  return hint;
}

}  // namespace

bool InputLocked(Level& level) {
  return level.interface.LockOn() || level.handheld.TapBlocked() || level.zoom_zones.IsAnim() ||
         level.room_switcher.Switching() || level.kernel.Switching();
}

bool PointerLocked(Level& level) {
  const std::string hovered = level.engine.pointer.Hovered();
  // The pet that calls or comes back takes no press until it sits still again.
  const auto* pet = level.interface.Find<Pet>();
  // Tested before InputLocked, because a busy pet refuses the press even when no lock is on.
  if (pet && pet->Busy() && hovered == Pet::INPUT_DUMMY) return true;
  if (!InputLocked(level)) return false;
  // With a lock on, the press is lost over nothing, a blocker or a catcher. Any other hovered name
  // gives false.
  return hovered.empty() || hovered.starts_with(InputLock::BLOCKER) || hovered == Handheld::TAP_CATCHER ||
         hovered == ZoomZones::CATCHER;
}

Value DescribeState(Level& level) {
  return Value::Table{{"level", level.kernel.LevelName()},
                      {"room", level.room_switcher.GetCurrent()},
                      {"zones", Value::ListOf(level.zoom_zones.GetListSubRoom())},
                      {"locked", InputLocked(level)},
                      {"inventory", Value::ListOf(level.interface.InventoryItems())},
                      {"misses", Value::ListOf(level.engine.log.Misses())}};
}

Value DescribeSteps(Level& level) {
  Value steps = Value::List{};
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) {
    // A step without a hint record gets an empty Value under "hint", so each row has the same four
    // keys.
    const std::optional<HintRecord> hint = level.hints.Find(row.name);
    steps.Append(Value::Table{{"name", row.name},
                              {"needs", Value::ListOf(row.needs)},
                              {"done", level.progress.IsEventDone(row.name)},
                              {"hint", hint ? Describe(*hint) : Value()}});
  }
  return steps;
}

Value DescribeTasks(Level& level) {
  Value tasks = Value::List{};
  for (const HoTask& task : level.interface.UnfoundTasks()) {
    // Each group keeps its own list: groups {a, b} and {c} give [[a, b], [c]].
    Value groups = Value::List{};
    for (const HoHintGroup& group : task.hint) groups.Append(Value::ListOf(group.objects));
    tasks.Append(Value::Table{{"name", task.name}, {"hint", groups}});
  }
  return tasks;
}

}  // namespace game
