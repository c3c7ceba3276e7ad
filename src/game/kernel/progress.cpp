/*
 * Keeps the step records of one story in the live profile table. Reads go through `Record` and
 * change nothing, while writes go through `EditRecord`, which creates the record it needs.
 */
#include "game/kernel/progress.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/kernel/kernel_notices.h"
#include "game/kernel/profile.h"

namespace game {

std::string_view ToString(ProgressType type) {
  constexpr std::array WORDS{"std", "ext", "scr"};
  return WORDS[static_cast<std::size_t>(type)];
}

void Progress::SetEventDone(std::string_view name) {
  EditRecord(name)["done"] = 1;
  // The record is written before the notice goes out, so a receiver already sees the step as done.
  last_done_at_ = level.engine.Time();
  level.engine.bus.Send(StepDoneNotice{std::string(name)});
}

void Progress::SetEventStart(std::string_view name) { EditRecord(name)["start"] = 1; }

bool Progress::IsEventDone(std::string_view name) const { return Record(name).Get("done").IsSet(); }

bool Progress::IsEventStart(std::string_view name) const { return Record(name).Get("start").IsSet(); }

bool Progress::AllDone(const Names& names) const {
  // An empty list counts as all done.
  return std::ranges::all_of(names, [this](const std::string& name) { return IsEventDone(name); });
}

bool Progress::HasRecord(std::string_view name) const { return Record(name).IsTable(); }

const Value& Progress::Record(std::string_view name) const {
  static const Value none;
  return current_ ? level.profile.Table().Get("progress").Get(ToString(*current_)).Get(name) : none;
}

Value& Progress::EditRecord(std::string_view name) {
  Value& record = Set()[name];
  if (!record.IsTable()) record = Value::Table{{"done", 0}, {"start", 0}};
  return record;
}

Value& Progress::Set() {
  // With no current story, writes go to the profile's last one, whereas `Record` then answers
  // null.
  return level.profile.ProgressSet(current_.value_or(level.profile.CurrentProgress()));
}

Value& Progress::ChapterState() { return Set()["common"]; }

}  // namespace game
