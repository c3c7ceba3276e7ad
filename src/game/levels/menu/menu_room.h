// What the rooms of the front end share: their buttons, decorations that rest on a slow machine, and the
// actions that a visit starts and its leaving stops.
#pragma once

#include <string>
#include <utility>

#include "engine/layouts.h"
#include "game/kernel/room.h"
#include "game/story/stagecraft.h"

namespace game {

// `Base` is Room, or the kind of room as which the kernel knows it: MainMenuRoom, CreditsRoom,
// CollectionRoom.
template <typename Base = Room>
class MenuRoom : public Base, protected Stagecraft {
 public:
  MenuRoom(Level& level, std::string name) : Base(level, std::move(name)), Stagecraft(level) {}

  // Nothing that the visit has started calls back afterwards.
  void StopVisit() override { StopOwnActions(); }

 protected:
  // Makes "<room>.<name>" known to the room's layout. For DefineOperations.
  void DefineOperation(const std::string& name, engine::Operation operation);

  void PlayClick();
  // A press clicks and acts. The hand and the glow come with the layout's button templates.
  void BindButton(const std::string& button, Callback action);
  // Clicks, keeps the button swollen under a short tap lock, and then acts.
  void PressSlowly(const std::string& button, Callback action);
  // The button also sounds when the pointer comes onto it.
  void ChimeOnHover(const std::string& button);

  void SetFontSize(const std::string& text, double size);
  // Shows or hides at once: all three flags and the alpha.
  void SetShown(const std::string& object, bool shown);
  // These stand still while the performance mode is reduced.
  void AddDecorations(Names objects);

  bool CollectorsEdition() const { return this->level.engine.facts.collectors_edition; }
};

}  // namespace game
