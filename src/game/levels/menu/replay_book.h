// The mystery room's books: the two lists of replays, where the player stands in them, and which have been
// won.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace game::menu {

enum class ReplayList { MG, HO };

inline constexpr std::array REPLAY_LISTS{ReplayList::MG, ReplayList::HO};

std::string_view ToString(ReplayList list);  // "mg", "ho"

class ReplayBook {
 public:
  ReplayBook() = default;
  // Whatever is missing or impossible in the record starts afresh.
  explicit ReplayBook(const engine::Value& record);
  engine::Value ToRecord() const;

  ReplayList List() const { return list_; }
  int Place() const { return places_[static_cast<int>(list_)]; }  // from 1
  int Length() const;
  std::string Scene() const;  // "ho_carthos": its replay is the room "ho_carthos_scr"
  std::string Room() const;

  void Choose(ReplayList list) { list_ = list; }
  void Turn(int steps);  // round the ends

  // `progress` is the replays' progress set. Notes what has been won in it, which then starts afresh.
  void NoteWins(engine::Value& progress);
  bool AllWon() const;
  // A fresh replay can be a clean win again. One that is resumed keeps the mark of its hint or skip.
  void ForgiveHelp(engine::Value& progress) const;

 private:
  void NoteWin(const std::string& room);

  ReplayList list_ = ReplayList::MG;
  std::array<int, REPLAY_LISTS.size()> places_{1, 1};
  std::vector<std::string> won_;  // rooms
};

}  // namespace game::menu
