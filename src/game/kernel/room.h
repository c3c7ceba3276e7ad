// A place that the room switcher can show: a story room, a hidden-object scene, a mini-game, a menu room.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/kernel/module.h"
#include "game/kernel/object_names.h"

namespace game {

// What the skip, reset, info and puzzle-help buttons act on. `event` is the puzzle's win step.
class PuzzleHost {
 public:
  virtual ~PuzzleHost() = default;

  // Skip and Reset first stop all that the puzzle has started, so that nothing it began calls back onto the
  // board that they lay out.
  virtual void StopActions(const std::string& /*event*/) {}
  virtual void Skip(const std::string& /*event*/) {}
  virtual void Reset(const std::string& /*event*/) {}
  // Appended to the id of the rules text: "ifo_<name>_<answer>".
  virtual std::optional<std::string> GetInfo() { return {}; }
  // A puzzle of several parts: the part in play, from 1, and the skip of one part.
  virtual std::optional<int> GetCurrentPuzzlepart() { return {}; }
  virtual void SkipPuzzle(int /*part*/) {}
  virtual void ChangeDifficult(const std::string& /*event*/) {}  // the stored choice has changed
};

class Room : public Module, public PuzzleHost {
 public:
  struct Layout {
    std::string module;
    std::map<std::string, std::string> variables;
  };

  Room(Level& level, std::string name) : Module(level), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }          // "rm_grove", also its root object
  std::string Word() const { return GetObjectName(name_); }  // "grove"

  // The level load calls these in order, for one room after the other. The profile is not loaded yet.
  virtual void DefineOperations() {}  // those that its layout binds
  virtual Layout GetLayout(const std::string& level_name) const {
    return {Format("assets/levels/{}/{}/mod_{}", level_name, name_, Word())};
  }
  virtual void Init() = 0;
  // After the profile is loaded and the inventory rebuilt.
  virtual void Load() {}

  // A visit: under black, after the fade from black, before the fade to black, under black.
  virtual void PreOpen() {}
  virtual void Open() {}
  virtual void PreClose() {}
  virtual void Close() {}
  // Under black, before `Close`: stops all that the visit has started.
  virtual void StopVisit() {}

  // Hidden-object scenes and mini-games: where the saved game goes on once it is won.
  virtual std::optional<std::string> ExitRoom() const { return {}; }
  // The player leaves it, by the back key or after the win: for the exit room, if there is one.
  virtual void LeaveScene();
  virtual void HoComplete() {}  // at the last find
  // Once the last find has played out: a scene that ends its own way does so and answers true; the others get
  // the win dialog.
  virtual bool PlayHoVideo() { return false; }

 private:
  std::string name_;
};

// A chapter's composite items: the close-ups in which the player builds them.
class CompositeItemModule : public Module, public PuzzleHost {
 public:
  using Module::Module;

  virtual void Init() = 0;
  // The panel of "inv_<key>" closes: hands out the finished item if it is built and not yet taken.
  virtual void PanelClosed(const std::string& key) = 0;
  // "inv_<key>" is built and waits in its close-up to be taken, as after a close that does not hand it out.
  virtual bool WaitsToBeTaken(const std::string& item) const = 0;
};

// What the kernel and the rules ask of the menu's rooms. Find them with LevelLoader::FindRoom<T>().
class MainMenuRoom : public Room {
 public:
  using Room::Room;

  virtual void SetProfileText(const std::string& name) = 0;
  virtual void ButtonSetPos() = 0;
  virtual bool SubMenuActive() const = 0;
  virtual void CloseGearSubMenu() = 0;
};

// The achievements and the two collections, which the map opens.
class CollectionRoom : public Room {
 public:
  using Room::Room;

  virtual void Hide() = 0;  // leaves the room
};

class CreditsRoom : public Room {
 public:
  using Room::Room;

  virtual void Exit() = 0;
};

}  // namespace game
