/*
 * Shows the stored names in six slots and keeps one slot selected, which the three bottom buttons
 * act upon. The selection is a slot number and not a name, so Selected looks it up in the store's
 * list anew at each use. Any change to that list must therefore be followed by Refresh, which also
 * moves the marker.
 */
#include "game/interface/dialogs/profile_list_dialog.h"

#include <cstdlib>

#include "engine/profile_store.h"
#include "game/interface/dialogs/add_profile_dialog.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/player_name.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/kernel/profile.h"

namespace game {
namespace {

constexpr int PROFILES_COUNT = 6;
constexpr Color DIMMED{0.5, 0.5, 0.5};

}  // namespace

void ProfileListDialog::Show() {
  DialogWindowShow([this] { Refresh(); });
}

void ProfileListDialog::Refresh() {
  const engine::ProfileStore& store = level.engine.profiles;
  const Names names = store.List();
  for (int slot = 1; slot <= PROFILES_COUNT; ++slot) {
    // Slots count from 1 and names from 0. With two names, slots 1 and 2 are filled, and 3 to 6
    // are blanked and take no press.
    const bool taken = slot <= std::ssize(names);
    ShowPlayerName(Part("txt", Format("names_{}", slot)).SetInput(taken), taken ? names[slot - 1] : "");
    // If no name matches the store's current one, the earlier selection stays.
    if (taken && names[slot - 1] == store.Current()) current_ = slot;
  }
  NameDown(current_);
  const bool has_room = std::ssize(names) < PROFILES_COUNT;
  Control("button_center").SetInput(has_room).SetTint(has_room ? engine::WHITE : DIMMED);
}

void ProfileListDialog::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "name") NameDown(std::atoi(param.c_str()));
  if (button == "left") OkDown();
  if (button == "center") level.system_dialogs.addprofile.Show(AddProfileDialog::Row::ADD);
  if (button == "right") level.system_dialogs.common.Show("delprofile");
}

void ProfileListDialog::NameDown(int slot) {
  current_ = slot;
  Part("spr", "current_name").SetPos(Part("obj", Format("names_{}", slot))->pos);
}

void ProfileListDialog::OkDown() {
  DialogWindowHide();
  level.profile.ProfileSet(Selected());
}

void ProfileListDialog::DelProfile() {
  engine::ProfileStore& store = level.engine.profiles;
  // Both names are read before the removal, because afterwards the same slot would stand for
  // another player.
  const std::optional<std::string> playing = store.Current();
  const std::optional<std::string> doomed = Selected();
  if (doomed) store.Remove(*doomed);

  current_ = 1;
  const Names left = store.List();
  if (left.empty()) {
    // With the last player gone, the profile is set up afresh and a new name is asked for.
    level.profile.ProfileInit();
    level.system_dialogs.addprofile.Show(AddProfileDialog::Row::NEW);
  } else {
    // Deleting another player leaves the game with the one who was playing; deleting that one
    // passes it to the first left.
    level.profile.ProfileSet(doomed == playing ? left.front() : playing);
  }
  Refresh();
}

std::optional<std::string> ProfileListDialog::Selected() const {
  const Names names = level.engine.profiles.List();
  // An empty list fails this test even for slot 1, and the caller gets no name.
  if (current_ < 1 || current_ > std::ssize(names)) return {};
  return names[current_ - 1];
}

}  // namespace game
