/*
 * Gathers step names as the declarations come in, and holds them against the graph's rows in one
 * pass at `Check`, which sees only what has been added by then. Names that are started are kept
 * apart from those merely referred to, because they need a starter as well as a row.
 */
#include "game/kernel/step_table.h"

#include <algorithm>

#include "engine/log.h"
#include "game/kernel/level_plan.h"
#include "game/kernel/progress.h"

namespace game {

void StepTable::Declare(const std::string& step, Callback starter) {
  declared_.insert(step);
  // Declaring a step again without a starter keeps the one it had; a new starter replaces it.
  if (starter) starters_[step] = std::move(starter);
}

void StepTable::Refer(const Names& steps) { referred_.insert(steps.begin(), steps.end()); }

void StepTable::ReferStarter(const std::string& step) { started_.insert(step); }

void StepTable::Start(const std::string& step) const {
  const auto found = starters_.find(step);
  if (found == starters_.end()) return level.engine.log.Miss("starter", step);
  found->second();
}

void StepTable::ShutWhen(const std::string& step, const Names& steps) {
  // An empty list is not stored, so for a step that never had another, `PlaceGone` answers false
  // without asking the progress.
  if (!steps.empty()) shut_when_[step] = steps;
}

bool StepTable::PlaceGone(const std::string& step) const {
  const auto shut = shut_when_.find(step);
  return shut != shut_when_.end() && level.progress.AllDone(shut->second);
}

void StepTable::SetPlaying(const std::string& step, bool playing) {
  playing ? void(playing_.insert(step)) : void(playing_.erase(step));
}

void StepTable::Check(const std::vector<GraphRow>& graph) const {
  if (declared_.empty()) return;
  std::set<std::string> rows;
  for (const GraphRow& row : graph) rows.insert(row.name);
  // A missing name is logged once for each set that holds it: declared and also referred to, it
  // gives two misses.
  for (const auto* names : {&declared_, &referred_, &started_}) {
    for (const std::string& step : *names) {
      if (!rows.contains(step)) level.engine.log.Miss("step", step);
    }
  }
  for (const std::string& step : started_) {
    if (!starters_.contains(step)) level.engine.log.Miss("starter", step);
  }
}

}  // namespace game
