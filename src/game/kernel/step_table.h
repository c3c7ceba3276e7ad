// The story steps that a level's rooms declare, the starters of those that a step elsewhere may start, and
// every step that a declaration names. Once the rooms are made, the load checks the names against the graph,
// so that a misspelt name is a miss at once rather than a step that never comes.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/kernel/module.h"

namespace game {

struct GraphRow;

class StepTable : public Module {
 public:
  using Module::Module;

  // A step that a shape makes; with a starter, `Start` can start it from anywhere in the level.
  void Declare(const std::string& step, Callback starter = {});
  // Steps that a declaration waits for, mirrors or empties a zone with.
  void Refer(const Names& steps);
  // A step that another starts, which must have a starter.
  void ReferStarter(const std::string& step);

  // Starts a step as its press would. Its starter passes over a step that is done.
  void Start(const std::string& step) const;
  // Whether a room of the level declares the step with a starter.
  bool CanStart(const std::string& step) const { return starters_.contains(step); }

  // The place of the step lies in a zone that is gone for good once these steps are all done.
  void ShutWhen(const std::string& step, const Names& steps);
  // Whether those steps are done, so that nothing can reach the step's place any more.
  bool PlaceGone(const std::string& step) const;

  // A step whose play has begun and not yet ended. Part of a play may run with no lock, as a scene's last
  // moments after its film: the step is not done until they end.
  void SetPlaying(const std::string& step, bool playing);
  bool Playing(const std::string& step) const { return playing_.contains(step); }
  bool AnyPlaying() const { return !playing_.empty(); }

  // Each name that the graph lacks is a miss "step <name>"; each step started but without a starter, a miss
  // "starter <name>". A level without declared steps has nothing to check.
  void Check(const std::vector<GraphRow>& graph) const;

 private:
  std::map<std::string, Callback> starters_;
  std::set<std::string> declared_;
  std::set<std::string> referred_;
  std::set<std::string> started_;
  std::set<std::string> playing_;
  std::map<std::string, Names> shut_when_;
};

}  // namespace game
