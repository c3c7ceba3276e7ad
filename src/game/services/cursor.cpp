/*
 * Registers the game's cursors with the engine and shows them by CursorId. Layouts reach SetCursor
 * and Show through two operations that name the cursor by a word. SetCursor asks the game mode
 * first and Show does not, and the two hover helpers differ in the same way.
 */
#include "game/services/cursor.h"

#include "engine/cursors.h"
#include "engine/layouts.h"
#include "game/services/game_mode_rules.h"

namespace game {
namespace {

// What stands in for the pictures when the player prefers the system's cursors.
enum SystemCursor { NONE = 0, ARROW = 2, WAIT = 3, HAND = 4, HELP = 5, SIZE_ALL = 10, UP_ARROW = 14 };

struct StandardCursor {
  std::string_view word;
  SystemCursor system;
};

// In the order of CursorId.
constexpr StandardCursor CURSORS[] = {
    {"null", NONE},     {"default", ARROW},  {"loupe", SIZE_ALL}, {"get", HAND},
    {"hand", HAND},     {"use", HAND},       {"down", UP_ARROW},  {"up", UP_ARROW},
    {"left", UP_ARROW}, {"right", UP_ARROW}, {"finger", HAND},    {"dialog_character", HELP},
    {"busy", WAIT},
};

// "loupe" gives "assets/cursors/cursor_loupe", "default" the name without a suffix, and "null" no
// picture.
std::string PictureOf(std::string_view word) {
  if (word == "null") return {};
  return word == "default" ? "assets/cursors/cursor" : Format("assets/cursors/cursor_{}", word);
}

}  // namespace

std::optional<CursorId> CursorFromWord(std::string_view word) {
  for (std::size_t i = 0; i < std::size(CURSORS); ++i) {
    // The row's index is the id: "loupe" in row 2 gives CURSOR_LOUPE. A row out of place would
    // shift the words after it.
    if (CURSORS[i].word == word) return static_cast<CursorId>(i);
  }
  return {};
}

void Cursor::Init() {
  // No id is handed over, so the order of registration has to match CursorId.
  for (const auto& [word, system] : CURSORS) level.engine.cursors.Register({PictureOf(word), system});

  const auto named = [](const engine::OperationCall& call) {
    // An unknown word falls back to the default cursor.
    return CursorFromWord(call.Text(0)).value_or(CURSOR_DEFAULT);
  };
  level.engine.layouts.Define("common_impl.SetCursor", [this, named](auto& call) { SetCursor(named(call)); });
  level.engine.layouts.Define("common_impl.ShowCursor", [this, named](auto& call) { Show(named(call)); });
}

void Cursor::SetCursor(CursorId id) {
  if (level.game_mode_rules.Allows(Aid::CURSOR)) Show(id);
}

void Cursor::Show(CursorId id) { level.engine.cursors.Show(id); }

void Cursor::SetOnHover(const Object& object, CursorId id) {
  // The handlers hold this, so the Cursor must outlive them.
  object.OnHover([this, id] { SetCursor(id); }, [this] { SetCursor(CURSOR_DEFAULT); });
}

void Cursor::ShowOnHover(const Object& object, CursorId id) {
  object.OnHover([this, id] { Show(id); }, [this] { Show(CURSOR_DEFAULT); });
}

}  // namespace game
