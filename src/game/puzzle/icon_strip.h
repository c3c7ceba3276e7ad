// The task panel of a queue scene: a row of icons, of which only the first few can be found. A find takes its
// icon out, and the later ones move up.
#pragma once

#include <string>
#include <vector>

#include "game/kernel/module.h"

namespace game {

class IconStrip {
 public:
  // How a found icon goes: it holds a while, then fades out.
  static const Keys HOLD_AND_FADE;

  explicit IconStrip(engine::Scene& scene, Keys fade = HOLD_AND_FADE)
      : scene_(scene), fade_(std::move(fade)) {}

  // Puts an icon at the end of the row. From here on the strip decides whether its object takes input.
  // Entries are numbered from 1.
  void Add(std::string icon, std::string object);
  // The entry's object was found: its icon fades and the gap closes. The last icon to go runs `emptied`.
  void Remove(int number, Callback emptied = {});
  // The same at once, after a load.
  void RemoveAtOnce(int number);

  bool AllFound() const;

 private:
  enum class State { SOUGHT, FADING, GONE };
  struct Entry {
    std::string icon, object;
    State state = State::SOUGHT;
  };

  Entry& At(int number) { return entries_.at(number - 1); }
  int Size() const { return static_cast<int>(entries_.size()); }
  // The number of icons before this one. Places come from it alone, so slides that overlap cannot drift.
  int Rank(int number) const;
  void TakeOut(int number);
  void Slide(int number);
  void Settle(int number);

  engine::Scene& scene_;
  Keys fade_;
  std::vector<Entry> entries_;
};

}  // namespace game
