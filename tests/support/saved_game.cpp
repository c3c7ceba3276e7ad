#include "support/saved_game.h"

#include <algorithm>
#include <stdexcept>

#include "game/levels/level1/progress_graph.h"

namespace play {
namespace {

using engine::Value;

const game::GraphRow& Row(const std::string& step) {
  static const std::vector<game::GraphRow> graph = game::level1::ProgressGraph();
  const auto row = std::ranges::find(graph, step, &game::GraphRow::name);
  if (row == graph.end()) throw std::invalid_argument("no step " + step);
  return *row;
}

void MarkDone(Value& set, const std::string& step) {
  if (set.Has(step)) return;
  set[step] = Value::Table{{"done", 1}, {"start", 0}};
  for (const auto& need : Row(step).needs) MarkDone(set, need);
  // The graph does not say so, but the torch lies out of reach until the map is taken.
  if (step == "get_torch") MarkDone(set, "clk_map");
}

drive::DriverOptions Saved(const std::string& type, Value set) {
  Value table = Value::Table{{"gamemode", 0}, {"currentprogress", type}};
  table["see_tutorial"]["state"]["no"] = -1;
  set["common"]["gamestart"] = true;
  table["progress"][type] = std::move(set);
  return {.profile = table};
}

}  // namespace

drive::DriverOptions SavedAfter(const std::vector<std::string>& steps, const std::string& room) {
  Value set;
  for (const char* opening : {"beg_level1", "opn_grove", "see_grove_intro"}) MarkDone(set, opening);
  for (const auto& step : steps) MarkDone(set, step);
  set["common"] = Value::Table{{"chapter", "level1"}, {"currentroom", room}};
  return Saved("std", set);
}

drive::DriverOptions SavedBefore(const std::string& step, const std::string& room) {
  return SavedAfter(Row(step).needs, room);
}

drive::DriverOptions SavedInReplay(const std::string& room) {
  return Saved("scr", Value::Table{{"common", Value::Table{{"chapter", "levelscr"}, {"currentroom", room}}}});
}

}  // namespace play
