// The named player profiles on disk, and the live table of the current one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"

namespace engine {

class Log;

// What became of the list of players at the start, for the player to hear of.
enum class ListNotice {
  NONE,
  REBUILT,     // it did not agree with the tables, has been made again from them, and the old one kept aside
  LEFT_ALONE,  // it cannot be read now; the players are found from their tables, and it is not written
};

enum class ProfileLoad {
  LOADED,
  NO_PROFILE,
  DAMAGED,     // the file has been kept aside; the profile now has no table
  EMPTY,       // the profile has never been saved
  UNREADABLE,  // the file is there but cannot be read now; it stays, and is not written until it is read
};

// A save is atomic and durable, and a failed one leaves the old file whole. A name never becomes a path.
// Each table's file also names its player, so that a damaged list can be rebuilt from the tables.
class ProfileStore {
 public:
  ProfileStore(std::string directory, Log& log);
  ~ProfileStore();

  std::vector<std::string> List() const;  // in the order of creation
  // The list was damaged at start-up, has been kept aside, and no player could be found again.
  bool ListDamaged() const;
  // Once: afterwards it answers NONE.
  ListNotice TakeListNotice();
  std::optional<std::string> Current() const;
  bool Add(const std::string& name);  // false when the name is empty or taken
  void Remove(const std::string& name);
  bool Choose(const std::string& name);

  // The table that the game changes in place. A load replaces it: keep no reference into it.
  Value& Live();
  const Value& Live() const;
  // After a level switch this yields the table as it stood at the switch, even if saving it failed.
  ProfileLoad Load();
  // What a table read from disk must be like to be loaded; one that is not counts as damaged.
  void SetTableCheck(std::function<bool(const Value& table)> fits);
  // Saves the list, and the live table as the current profile's. A failure is logged and answers false.
  bool Save();
  std::optional<std::string> LastError() const;

  // Whether the live table is the current profile's. A load turns it on; a level switch, a choice of profile
  // and a failed load turn it off. While it is off no table is ever written, so that defaults put there in
  // the meantime cannot replace a player's progress.
  void SetLiveIsCurrent(bool on);
  bool LiveIsCurrent() const;

  // For the engine: saves the live table at a level switch and keeps it for the next load.
  void HandOver();
  // For the engine: the error of a save that has failed since the last call.
  std::optional<std::string> TakeFailure();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
