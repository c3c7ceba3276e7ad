/*
 * Runs a test body for each pairing of a way with a moment, and supplies the steps that ready the
 * player and then take that way.
 */
#include "support/interruptions.h"

#include <gtest/gtest.h>

namespace play {
namespace {

const char* WayName(Way way) {
  switch (way) {
    case Way::LEAVE: return "leaving";
    case Way::SKIP: return "a skip";
    case Way::RESET: return "a reset";
  }
  return "";
}

}  // namespace

void AtEveryMoment(const std::vector<Way>& ways, double last, double step,
                   const std::function<void(Way way, double moment)>& body) {
  for (const Way way : ways) {
    // Multiplying keeps rounding from piling up, and the half step of slack keeps the last moment
    // in: with last 0.3 and step 0.1, 3 * 0.1 comes out just above 0.3 and still runs, while 0.4
    // is past 0.35.
    for (int n = 0; n * step <= last + step / 2; ++n) {
      const double moment = n * step;
      SCOPED_TRACE(testing::Message() << WayName(way) << " at " << moment << " s");
      body(way, moment);
    }
  }
}

void ReadyFor(Player& player, Way way) {
  if (way == Way::SKIP) player.WaitForTheSkip();
}

void Take(Player& player, Way way, const std::function<void()>& leave) {
  switch (way) {
    case Way::LEAVE: return leave();
    case Way::SKIP: return player.Skip();
    case Way::RESET: return player.Reset();
  }
}

}  // namespace play
