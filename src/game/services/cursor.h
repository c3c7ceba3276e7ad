// The thirteen cursors, and the rule by which the harder game modes keep the cursor from giving things away.
#pragma once

#include <optional>
#include <string_view>

#include "game/kernel/module.h"

namespace game {

enum CursorId {
  CURSOR_NULL,
  CURSOR_DEFAULT,
  CURSOR_LOUPE,
  CURSOR_GET,
  CURSOR_HAND,
  CURSOR_USE,
  CURSOR_DOWN,
  CURSOR_UP,
  CURSOR_LEFT,
  CURSOR_RIGHT,
  CURSOR_FINGER,
  CURSOR_DIALOG_CHARACTER,
  CURSOR_BUSY,  // stands in for any other while input is locked
};

// Layouts name a cursor by a word: "loupe", "dialog_character".
std::optional<CursorId> CursorFromWord(std::string_view word);

class Cursor : public Module {
 public:
  using Module::Module;

  void Init();

  // For things in a room: does nothing in a game mode without cursor help.
  void SetCursor(CursorId id);
  // For buttons and gates: in every game mode.
  void Show(CursorId id);

  // Give an object the hover handlers that call the one or the other.
  void SetOnHover(const Object& object, CursorId id);
  void ShowOnHover(const Object& object, CursorId id);
};

}  // namespace game
