/*
 * Edits a name in one text field, by taps on drawn keys or by real typing, and turns the result
 * into a profile. The field itself holds the name; the one extra piece of state is a flag that it
 * still shows the default name, and the first key of either keyboard clears it. Confirming trims
 * and checks the name, and a name that fails leaves the dialog open with a message.
 */
#include "game/interface/dialogs/add_profile_dialog.h"

#include <algorithm>
#include <utility>

#include "engine/layouts.h"
#include "engine/pointer.h"
#include "engine/profile_store.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/player_name.h"
#include "game/interface/dialogs/profile_list_dialog.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/kernel/profile.h"
#include "game/services/handheld.h"

namespace game {
namespace {

constexpr int KEYBOARD_NAME_LIMIT = 10;
constexpr int TYPED_NAME_LIMIT = 40;  // a longer one would be shown too small to read

// In UTF-8 every byte of a letter but its first is 10xxxxxx.
bool StartsLetter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Counts letters and not bytes, so "é", two bytes in UTF-8, uses up one place of a limit.
auto LetterCount(std::string_view text) { return std::ranges::count_if(text, StartsLetter); }

// Removes the trailing bytes of the last letter, then its first byte. For "é" (C3 A9) the loop
// takes A9 and the last line takes C3; stopping between them would leave broken UTF-8. Empty text
// stays empty.
void DropLastLetter(std::string& text) {
  while (!text.empty() && !StartsLetter(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "Anna" and "ANNA" are the same name, but only a to z are folded: "é" and "É" differ.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Capital, Capital);
}

}  // namespace

std::string ProfileNameTrim(std::string_view name) {
  const auto first = name.find_first_not_of(' ');
  if (first == name.npos) return "";
  // For "  Ann " first is 2 and the last non-blank is 4, so three characters from 2 on are kept.
  return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

void AddProfileDialog::DefineOperations() {
  engine::Layouts& layouts = level.engine.layouts;
  layouts.Define("common.dialog.addprofile.ButtonTap",
                 [this](const engine::OperationCall& call) { ButtonTap(call.sender, call.Text(0)); });
  layouts.Define("common.dialog.addprofile.BackspaceTap",
                 [this](const engine::OperationCall& call) { BackspaceTap(call.sender); });
}

void AddProfileDialog::Show(Row row) {
  DialogWindowShow([this, row] { Open(row); });
}

void AddProfileDialog::Open(Row row) {
  ShowPlayerName(Field(), DefaultName());
  Field().On(Event::CHANGE, [this] { Typed(); });
  Field().On(Event::SUBMIT, [this] {
    // Enter counts only while the window takes input, so it cannot confirm a dialog that is not
    // accepting clicks.
    if (scene[Window()]->input) Down();
  });
  level.engine.pointer.Focus(Field().Name());
  holds_default_name_ = true;
  ButtonsSet(row == Row::NEW ? Buttons::CENTER : Buttons::LEFT_AND_RIGHT);
}

std::string AddProfileDialog::DefaultName() const {
  const std::string language = level.handheld.Language();
  if (language == "fr") return "JOUEUR";
  return language == "de" ? "SPIELER" : "PLAYER";
}

void AddProfileDialog::ButtonMouseDown(const std::string& button, const std::string&) {
  if (button == "right") {
    Close();
  } else {
    Down();
  }
}

void AddProfileDialog::Close() {
  level.engine.pointer.Focus("");
  DialogWindowHide();
}

// Clicks and flashes the key, and answers the name that the key works on.
std::string AddProfileDialog::BeginTap(const std::string& key) {
  level.system_dialogs.ButtonClickSound();
  scene[key].Animate(Track::TINT, {{0, LINEAR, 1}, {0.15, LINEAR, 0.6}, {0.3, LINEAR, 1}});
  level.engine.pointer.Focus(Field().Name());
  // The flag is cleared as it is read: the first key works on an empty name, later ones on what
  // the field shows. A backspace as first key therefore clears the whole default name.
  return std::exchange(holds_default_name_, false) ? "" : Field()->lettering->text;
}

void AddProfileDialog::ButtonTap(const std::string& key, std::string word) {
  std::string name = BeginTap(key);
  if (name.empty()) std::ranges::transform(word, word.begin(), Capital);
  // The length is checked before the key's text is added, so at ten letters a tap changes nothing.
  if (LetterCount(name) < KEYBOARD_NAME_LIMIT) name += word;
  ShowPlayerName(Field(), name);
}

void AddProfileDialog::BackspaceTap(const std::string& key) {
  std::string name = BeginTap(key);
  DropLastLetter(name);
  ShowPlayerName(Field(), name);
}

// The real keyboard has changed the field: as on the screen's, the first key replaces the default name, and a
// single letter so typed begins the name as a capital.
void AddProfileDialog::Typed() {
  std::string name = Field()->lettering->text;
  if (std::exchange(holds_default_name_, false)) {
    // The typed letter stands behind the default name: "PLAYERa" loses its first six bytes and
    // becomes "A". If the first key was a backspace, "PLAYE" is shorter than that and is erased
    // whole.
    name.erase(0, DefaultName().size());
    if (name.size() == 1) name[0] = Capital(name[0]);
  }
  while (LetterCount(name) > TYPED_NAME_LIMIT) DropLastLetter(name);
  ShowPlayerName(Field(), name);
}

void AddProfileDialog::Down() {
  const std::string name = ProfileNameTrim(Field()->lettering->text);
  if (name.empty()) return level.system_dialogs.common.Show("emptyfield");

  engine::ProfileStore& store = level.engine.profiles;
  const bool taken =
      std::ranges::any_of(store.List(), [&](const auto& other) { return SameName(name, other); });
  // Add runs only for a name that no listed profile has, and its own refusal gives the same
  // message.
  if (taken || !store.Add(name)) return level.system_dialogs.common.Show("existprofile");

  // The profile must be in the store before it is made the current one, and the list is refreshed
  // after both.
  level.profile.ProfileSet(name, true);
  level.system_dialogs.profile.Refresh();
  Close();
}

}  // namespace game
