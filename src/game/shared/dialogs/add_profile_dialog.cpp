/*
 * Asks the player for a profile name, typed on the real keyboard or tapped on the keys of the
 * screen, and creates the profile. Both ways of typing end in the same text field and share
 * holds_default_name_, which is true until the first key replaces the offered name. Down checks
 * the name, stores it and closes the window; a rejected name leaves the window open under a
 * message.
 */
#include "game/shared/dialogs/add_profile_dialog.h"

#include <algorithm>
#include <utility>

#include "engine/layouts.h"
#include "engine/pointer.h"
#include "engine/profile_store.h"
#include "game/levels/common/port.h"
#include "game/shared/dialogs/message_box.h"
#include "game/shared/dialogs/profile_list_dialog.h"
#include "game/shared/dialogs/system_dialogs.h"
#include "game/shared/profile.h"

namespace game {
namespace {

constexpr int KEYBOARD_NAME_LIMIT = 10;

// In UTF-8 every byte of a letter but its first is 10xxxxxx.
bool StartsLetter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Changes only a to z; the bytes of an accented letter pass through as they are.
char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "Anna" and "ANNA" are the same name, but "é" and "É" still differ.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Capital, Capital);
}

}  // namespace

std::string ProfileNameTrim(std::string_view name) {
  // For "  Ann Lee " the first letter is at 2 and the last at 8, so 7 bytes are kept: "Ann Lee",
  // with its inner space.
  const auto first = name.find_first_not_of(' ');
  if (first == name.npos) return "";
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
  Field().SetRawText(DefaultName()).On(Event::CHANGE, [this] { Typed(); });
  // A submit counts only while the window takes input.
  Field().On(Event::SUBMIT, [this] {
    if (scene[Window()]->input) Down();
  });
  level.engine.pointer.Focus(Field().Name());
  holds_default_name_ = true;
  ButtonsSet(row == Row::NEW ? Buttons::CENTER : Buttons::LEFT_AND_RIGHT);
}

std::string AddProfileDialog::DefaultName() const {
  const std::string language = level.port.ios_lang();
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
  level.dialog.button_click_sound();
  scene[key].Animate(Track::TINT, {{0, LINEAR, 1}, {0.15, LINEAR, 0.6}, {0.3, LINEAR, 1}});
  level.engine.pointer.Focus(Field().Name());
  // Reading the flag also clears it, so just the first tap starts from an empty name.
  return std::exchange(holds_default_name_, false) ? "" : Field()->text;
}

void AddProfileDialog::ButtonTap(const std::string& key, std::string word) {
  std::string name = BeginTap(key);
  if (name.empty()) std::ranges::transform(word, word.begin(), Capital);
  // Letters are counted, not bytes: "é" takes two bytes but counts once. A name of 9 letters still
  // grows, and one of 10 ignores the key.
  if (std::ranges::count_if(name, StartsLetter) < KEYBOARD_NAME_LIMIT) name += word;
  Field().SetRawText(name);
}

void AddProfileDialog::BackspaceTap(const std::string& key) {
  // The trailing bytes of the last letter go first and its leading byte after the loop, so "Zoé"
  // becomes "Zo" and no half letter is left.
  std::string name = BeginTap(key);
  while (!name.empty() && !StartsLetter(name.back())) name.pop_back();
  if (!name.empty()) name.pop_back();
  Field().SetRawText(name);
}

// The real keyboard has changed the field: as on the screen's, the first key replaces the default name.
void AddProfileDialog::Typed() {
  if (!std::exchange(holds_default_name_, false)) return;
  const std::string text = Field()->text;
  const std::string offered = DefaultName();
  // With "PLAYER" offered, "PLAYERa" becomes "a", while a deletion that leaves "PLAYE" empties the
  // field.
  Field().SetRawText(text.starts_with(offered) ? text.substr(offered.size()) : "");
}

void AddProfileDialog::Down() {
  const std::string name = ProfileNameTrim(Field()->text);
  if (name.empty()) return level.dialog.common.Show("emptyfield");

  engine::ProfileStore& store = level.engine.profiles;
  const bool taken =
      std::ranges::any_of(store.List(), [&](const auto& other) { return SameName(name, other); });
  // Add runs only when no listed name matches, and its failure brings the same message.
  if (taken || !store.Add(name)) return level.dialog.common.Show("existprofile");

  level.profile.ProfileSet(name, true);
  level.dialog.profile.Refresh();
  Close();
}

}  // namespace game
