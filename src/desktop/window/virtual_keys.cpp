/*
 * Finds the run of keys that holds the given one and adds the key's distance from the run's start
 * to the run's first code; a key in no run gives nullopt.
 */
#include "desktop/window/virtual_keys.h"

#include "engine/notices.h"

namespace desktop {
namespace {

// A run of keys that is in the same order on both sides.
struct KeyRange {
  SDL_Keycode first;
  int code;
  int count = 1;
};

// Keypad 0 stands apart because SDL numbers it after keypad 9. The comma's run of 4 takes in
// minus, period and slash, as 188 to 191, and the left bracket's run of 3 takes in backslash and
// right bracket.
constexpr KeyRange KEYS[] = {
    {SDLK_a, 'A', 26},
    {SDLK_0, '0', 10},
    {SDLK_F1, engine::KEY_F1, 12},
    {SDLK_KP_0, 96},
    {SDLK_KP_1, 97, 9},
    {SDLK_BACKSPACE, engine::KEY_BACKSPACE},
    {SDLK_RETURN, engine::KEY_ENTER},
    {SDLK_KP_ENTER, engine::KEY_ENTER},
    {SDLK_ESCAPE, engine::KEY_ESCAPE},
    {SDLK_SPACE, engine::KEY_SPACE},
    {SDLK_AC_BACK, engine::KEY_BROWSER_BACK},
    {SDLK_TAB, 9},
    {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},
    {SDLK_RALT, 18},
    {SDLK_PAUSE, 19},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, 37},
    {SDLK_UP, 38},
    {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, 111},
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188, 4},
    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219, 3},
    {SDLK_QUOTE, 222},
};

}  // namespace

std::optional<int> VirtualKey(SDL_Keycode key) {
  for (const auto& [first, code, count] : KEYS) {
    // SDLK_c lies 2 past SDLK_a, so it gives 'A' + 2, which is 67.
    if (key >= first && key < first + count) return code + (key - first);
  }
  return std::nullopt;
}

}  // namespace desktop
