// Shows one room at a time, and goes from one to the next through black.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"

namespace game {

// Rooms and zoom zones that are not shown wait under this group, outside the drawn scene.
inline constexpr char ROOM_HUB[] = "room_hub";

class RoomSwitcher : public Module {
 public:
  static constexpr double FADE_TIME = 0.5;  // to black and back

  using Module::Module;

  // In a game level this stores the room in the chapter state and runs its queued handlers.
  void GotoRoom(const std::string& room);
  // Does neither: the way into a bonus room.
  void GotoRoomUnsaved(const std::string& room);
  // To the saved room, or to this one when the level has no such room.
  void GotoStartRoom(const std::string& start_room);

  // The room on screen, "" when none. It changes under the black.
  const std::string& GetCurrent() const { return shown_; }
  // The stored gameplay room: the target of the last saving switch. Absent in the menu level.
  const std::optional<std::string>& GetCurrentRoom() const { return stored_; }
  const std::optional<std::string>& GetPrevRoom() const { return previous_; }
  bool Switching() const { return switching_; }

  void Define(const std::string& object) { scene[object].AttachTo(ROOM_HUB); }
  void SetAutosave(bool on) { autosave_ = on; }
  void SetCurrentRoomActive(bool on);
  void SetCurrentRoomInput(bool on) { scene[shown_].SetInput(on); }

 private:
  void Store(const std::string& room);
  void Switch(const std::string& room);
  void BlackReached(const std::string& room);
  void BlackGone();
  void SetSwitching(bool on);
  // Has the room's pictures made ready while the black comes: "" when no fade leads anywhere.
  void Foresee(const std::string& room);

  std::string shown_;
  std::string coming_;  // the room that the fade leads to
  std::optional<std::string> stored_;
  std::optional<std::string> previous_;
  bool autosave_ = false;
  bool switching_ = false;
  int switches_ = 0;  // tells when a room has asked for another switch in the middle of this one
};

}  // namespace game
