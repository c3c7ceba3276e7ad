/*
 * Keeps the player's place in each list of replays and the rooms won, and converts them to and
 * from the saved record. NoteWins moves finished replays out of the progress set into won_, and
 * AllWon compares that list with all the rooms there are.
 */
#include "game/levels/menu/replay_book.h"

#include <algorithm>
#include <span>

#include "engine/format.h"
#include "game/kernel/object_names.h"

namespace game::menu {
namespace {

using engine::Format;
using engine::Value;

// A place is saved as a number, so reordering or inserting scenes makes a saved place point at
// another one. Wins are saved by room name and are not affected. The names must also stand in the
// REPLAYS table of levelscr.cpp.
constexpr std::string_view MINI_GAMES[] = {"mg_defence", "mg_doorroom", "mg_entrymg",     "mg_finalmg",
                                           "mg_gratemg", "mg_magicmg",  "mg_storageroom", "mg_superflight",
                                           "mg_shooter", "mg_rootroom", "mg_hatchroom",   "mg_superpuzzle1"};

constexpr std::string_view HIDDEN_OBJECT_SCENES[] = {
    "ho_carthos",      "ho_chesthos",    "ho_magichos",    "ho_picturehos",
    "ho_basreliefhos", "ho_checkpassge", "ho_chesthos3",   "ho_fieldremoval",
    "ho_rescue",       "ho_statue",      "ho_holdroom",    "ho_acquarium",
    "ho_alchemical",   "ho_arborho",     "ho_miracletree", "ho_tentroom"};

std::span<const std::string_view> ScenesOf(ReplayList list) {
  if (list == ReplayList::MG) return MINI_GAMES;
  return HIDDEN_OBJECT_SCENES;
}

std::string RoomOf(std::string_view scene) { return Format("{}_scr", scene); }

std::vector<std::string> AllRooms() {
  std::vector<std::string> rooms;
  for (const ReplayList list : REPLAY_LISTS)
    std::ranges::transform(ScenesOf(list), back_inserter(rooms), RoomOf);
  return rooms;
}

}  // namespace

std::string_view ToString(ReplayList list) { return list == ReplayList::MG ? "mg" : "ho"; }

ReplayBook::ReplayBook(const Value& record) {
  for (const ReplayList list : REPLAY_LISTS) {
    if (record.Get("type").Text() == ToString(list)) list_ = list;
    // A number outside the list falls back to 1, as a place of 13 does among the 12 mini-games.
    places_[static_cast<int>(list)] =
        record.Get("current").Get(ToString(list)).Int(1, std::ssize(ScenesOf(list))).value_or(1);
  }
  const std::vector<std::string> rooms = AllRooms();
  for (const Value& entry : record.Get("state").Items()) {
    // Unknown rooms are dropped here and duplicates in NoteWin. AllWon relies on both, because it
    // compares only the counts.
    if (const auto room = entry.Text(); room && std::ranges::count(rooms, *room) > 0) NoteWin(*room);
  }
}

Value ReplayBook::ToRecord() const {
  Value record = Value::Table{{"type", std::string(ToString(list_))}, {"state", Value::ListOf(won_)}};
  for (const ReplayList list : REPLAY_LISTS)
    record["current"][ToString(list)] = places_[static_cast<int>(list)];
  return record;
}

int ReplayBook::Length() const { return std::ssize(ScenesOf(list_)); }

std::string ReplayBook::Scene() const { return std::string(ScenesOf(list_)[Place() - 1]); }

std::string ReplayBook::Room() const { return RoomOf(Scene()); }

void ReplayBook::Turn(int steps) {
  // Works from 0 and adds the length so that a step back stays positive: from place 1 of 12, -1
  // gives (0 - 1 + 12) % 12 + 1 = 12, and +1 from place 12 gives 1. A step back must not be longer
  // than the list.
  places_[static_cast<int>(list_)] = (Place() - 1 + steps + Length()) % Length() + 1;
}

void ReplayBook::NoteWins(Value& progress) {
  for (const std::string& room : AllRooms()) {
    const std::string win = "win_" + GetObjectName(room);
    const std::string opening = "opn_" + GetObjectName(room);
    if (!progress.Get(win).Get("done").IsSet()) continue;
    // Mini-games have no opening step in the replay level's plan, so it is reset only where it
    // exists.
    if (progress.Has(opening)) progress[opening]["done"] = 0;
    progress[win]["done"] = 0;
    // ForgiveHelp reads "start" to tell a fresh replay from a resumed one, so it is reset along
    // with the win.
    progress[win]["start"] = 0;
    NoteWin(room);
  }
}

void ReplayBook::NoteWin(const std::string& room) {
  if (std::ranges::count(won_, room) == 0) won_.push_back(room);
}

bool ReplayBook::AllWon() const { return won_.size() == AllRooms().size(); }

void ReplayBook::ForgiveHelp(Value& progress) const {
  const std::string win = "win_" + GetObjectName(Room());
  // A start above 0 means that the replay is being resumed, and its mark stays.
  if (!progress.Has(win) || progress.Get(win).Get("start").Number() > 0) return;
  progress[win].Erase(list_ == ReplayList::HO ? "hint_clk" : "skip_clk");
}

}  // namespace game::menu
