#include "support/leaving.h"

#include <set>

#include "support/story.h"

namespace play {

Names Stranded(Player& player) {
  std::set<std::string> done;
  const Value steps = player.Drive().Steps();
  for (const Value& row : steps.Items()) {
    if (row.Get("done").IsSet()) done.insert(*row.Get("name").Text());
  }
  Names stranded;
  for (const Value& row : steps.Items()) {
    if (!row.Get("done").IsSet()) continue;
    for (const Value& need : row.Get("needs").Items()) {
      // A scene or puzzle under way gives some of its finds before its own end, and is taken up again.
      if (done.contains(*need.Text()) || player.Record(*need.Text()).Get("start").IsSet()) continue;
      stranded.push_back(*row.Get("name").Text() + " without " + *need.Text());
    }
  }
  return stranded;
}

Names Unreachable(Player& player) {
  Names unreachable;
  for (const std::string& step : OpenSteps(player)) {
    try {
      Approach(player, step);
      const Hint hint = HintOf(player, step);
      // A puzzle's place is its own view; every other step has something to press or to drop on.
      const bool reached = step.starts_with("win_") || hint.target.empty() || player.CanPress(hint.target) ||
                           player.Await([&] { return player.CanPress(hint.target); }, 2);
      if (!reached) unreachable.push_back(step + ": " + hint.target + " takes no press");
    } catch (const Stuck& stuck) {
      const std::string why = stuck.what();
      unreachable.push_back(step + ": " + why.substr(0, why.find('\n')));
    }
  }
  return unreachable;
}

}  // namespace play
