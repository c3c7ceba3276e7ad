/*
 * Shows one of a table of registered messages and runs the action tied to the button pressed. The
 * constructor fills the table, Show picks an entry by name, and the name of the entry on show is
 * kept until the box closes. Clicks, Enter and a close without a button all end in one routine
 * that closes first and acts afterwards.
 */
#include "game/interface/dialogs/message_box.h"

#include <array>

#include "engine/profile_store.h"
#include "game/interface/dialogs/add_profile_dialog.h"
#include "game/interface/dialogs/play_choice_dialog.h"
#include "game/interface/dialogs/profile_list_dialog.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/startup_checks.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/services/handheld.h"

namespace game {
namespace {

// Ties a button's name in the layout to the member of Type that describes it, so that drawing and
// pressing go through the same table.
struct Place {
  std::string_view word;
  std::optional<MessageBox::Button> MessageBox::Type::*button;
};

constexpr std::array PLACES{Place{"left", &MessageBox::Type::left},
                            Place{"center", &MessageBox::Type::center},
                            Place{"right", &MessageBox::Type::right}};

}  // namespace

MessageBox::Type MessageBox::Notice(const Callback& then) {
  return {.center = Button{"ok", then}, .dismissed = then};
}

// Leaves `dismissed` empty, so closing the box without a button does as little as "no".
MessageBox::Type MessageBox::Question(Callback yes) {
  return {.left = Button{"yes", std::move(yes)}, .right = Button{"no", {}}};
}

MessageBox::MessageBox(Level& level) : SystemDialog(level, "common") {
  AddType("finishstd", Question([&level] { level.system_dialogs.playchoice.Restart(ProgressType::STD); }));
  AddType("finishext", Question([&level] { level.system_dialogs.playchoice.Restart(ProgressType::EXT); }));
  AddType("reset", Question([&level] { level.system_dialogs.playchoice.ResetConfirmed(); }));
  AddType("delprofile", Question([&level] { level.system_dialogs.profile.DelProfile(); }));
  AddType("quit", Question([this] { Quit(); }));
  AddType("noaudio", Notice([&level] { level.startup_checks.NoAudioAcknowledged(); }));
  AddType("corrupt", Notice([this] { Corrupt(); }));
  AddType("unreadable", Notice([this] { Corrupt(); }));
  for (const char* type : {"settingskept", "settingsheld", "listrebuilt", "listheld"}) {
    AddType(type, Notice([&level] { level.startup_checks.FileNoticeRead(); }));
  }
  for (const char* type : {"emptyfield", "existprofile", "bonusunlock", "secretunlock", "savefailed"}) {
    AddType(type, Notice());
  }
}

// An unregistered type is ignored here, which also keeps the lookups by operator[] further on from
// adding empty entries.
void MessageBox::Show(const std::string& type) {
  if (types_.contains(type)) DialogWindowShow([this, type] { Open(type); });
}

void MessageBox::Open(const std::string& type) {
  current_ = type;
  scene["txt_dialog_common"].SetText("str_dialog_common_" + type).SetVisible(true);
  for (const Place& place : PLACES) {
    const std::optional<Button>& button = types_[type].*place.button;
    const std::string name = Format("button_{}", place.word);
    // One window serves all types, so a button that this type lacks must be switched off, or it
    // would remain from the type shown before.
    Control(name).SetEnabled(button.has_value());
    if (button) Part("txt", name).SetText("str_common_" + button->text);
  }
  FitFrameToText({.width = 500, .min_height = 240, .max_height = 500});
}

void MessageBox::ButtonMouseDown(const std::string& button, const std::string&) {
  for (const Place& place : PLACES) {
    // A press that arrives after the box has closed finds no current type and does nothing.
    if (place.word != button || !current_) continue;
    if (const auto& pressed = types_[*current_].*place.button) CloseAndRun(pressed->func);
  }
}

void MessageBox::Close() {
  if (current_) CloseAndRun(types_[*current_].dismissed);
}

void MessageBox::PressDefault() {
  if (!current_ || !scene[Window()]->input) return;
  const Type& shown = types_[*current_];
  // For "quit", which has no center button, this gives "left", that is "yes"; for a notice it
  // gives "center". The press then takes the same route as a click.
  const char* button = shown.center ? "center" : shown.left ? "left" : shown.right ? "right" : nullptr;
  if (button) level.system_dialogs.ButtonMouseDown(Name(), button, "");
}

// The current type is cleared before the action runs, because the action may open this box again
// and its new type must not be wiped. `func` is a copy, so it stays valid even if the action
// replaces the table entry it came from.
void MessageBox::CloseAndRun(Callback func) {
  current_.reset();
  DialogWindowHide();
  engine::Run(std::move(func));
}

void MessageBox::Corrupt() {
  const engine::ProfileStore& store = level.engine.profiles;
  // With no profile left the player has to create one; otherwise the store's current profile is
  // loaded.
  if (store.List().empty()) {
    level.system_dialogs.addprofile.Show(AddProfileDialog::Row::NEW);
  } else {
    level.profile.ProfileSet(store.Current());
  }
}

void MessageBox::Quit() {
  if (level.engine.facts.device == engine::Device::ANDROID) {
    level.handheld.Exit();
  } else {
    level.engine.RequestQuit();
  }
}

}  // namespace game
