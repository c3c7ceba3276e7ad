/*
 * Implements the helpers that the front end's rooms share for buttons, texts and decorations. The
 * members of the template base are reached through "this->", since the compiler cannot look them
 * up by bare name.
 */
#include "game/levels/menu/menu_room.h"

#include "game/interface/dialogs/system_dialogs.h"
#include "game/services/audio.h"
#include "game/services/game_mode_rules.h"
#include "game/services/handheld.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr double PRESSED_SCALE = 1.1;
constexpr double PRESS_TIME = 0.5;

}  // namespace

template <typename Base>
void MenuRoom<Base>::DefineOperation(const std::string& name, engine::Operation operation) {
  this->level.engine.layouts.Define(Format("{}.{}", this->Name(), name), std::move(operation));
}

template <typename Base>
void MenuRoom<Base>::PlayClick() {
  this->level.system_dialogs.ButtonClickSound();
}

template <typename Base>
void MenuRoom<Base>::BindButton(const std::string& button, Callback action) {
  this->scene[button].OnPress([this, action] {
    PlayClick();
    action();
  });
}

// The button returns to its size and the action runs after PRESS_TIME. The tap lock lasts just as
// long, so that a second tap does not fall into the wait. The wait is one of the room's own
// actions, which StopVisit stops.
template <typename Base>
void MenuRoom<Base>::PressSlowly(const std::string& button, Callback action) {
  PlayClick();
  const Object pressed = this->scene[button].SetScale(PRESSED_SCALE);
  this->level.handheld.TapDown(PRESS_TIME);
  Run(Finishes(InOrder({Waits(PRESS_TIME), Sets([pressed] { pressed.SetScale(1); })})), std::move(action));
}

template <typename Base>
void MenuRoom<Base>::ChimeOnHover(const std::string& button) {
  this->scene[button].On(Event::ENTER, [this, control = GetObjectName(button)] {
    this->level.hover_glow.DialogButtonMouseEnter(control);
    this->level.audio.PlaySfx("aud_guidance");
  });
}

template <typename Base>
void MenuRoom<Base>::SetFontSize(const std::string& text, double size) {
  // Changes a copy of the current style, so that all but the size is kept.
  engine::TextStyle style = this->scene[text]->lettering->style;
  style.size = size;
  this->scene[text].SetStyle(style);
}

template <typename Base>
void MenuRoom<Base>::SetShown(const std::string& object, bool shown) {
  this->scene[object].SetEnabled(shown).SetAlpha(shown ? 1 : 0);
}

template <typename Base>
void MenuRoom<Base>::AddDecorations(Names objects) {
  this->level.game_mode_rules.AddDecorations(this->Name(), std::move(objects));
}

// The member templates are defined in this file, so each base in use needs its instantiation here.
// A room on another base would compile but fail to link.
template class MenuRoom<Room>;
template class MenuRoom<MainMenuRoom>;
template class MenuRoom<CreditsRoom>;
template class MenuRoom<CollectionRoom>;

}  // namespace game
