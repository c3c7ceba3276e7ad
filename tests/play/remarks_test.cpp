// A remark lasts as long as the place that it was said about: said in a zone, it goes as the zone closes and
// does not come back with the next zone, while what a step says as it closes its zone stays up to be read.
// Every zone of every chapter, as the story reaches it, in both widths; also one that an item's close-up
// shuts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

class RemarksEnd : public testing::TestWithParam<ChapterInWidth> {};

TEST_P(RemarksEnd, ALineSaidInAZoneGoesWithItAndAStepsClosingLineStays) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  std::set<std::string> zones_tried;
  std::size_t tried = 0;

  // A line that a step says as its zone closes by itself is left up, to be read over the room.
  const auto step_in_zone = [&](const std::string& step) {
    const Names zones = player.Zones();
    const std::string room = player.Room();
    const std::size_t done = DoneStepCount(player);
    std::string last;  // said since the step was done
    player.on_tick = [&] {
      if (const std::string now = Shown(player); !now.empty() && DoneStepCount(player) > done) last = now;
    };
    DoStep(player, step);
    player.on_tick = {};
    if (last.empty() || player.Room() != room || player.Zones().size() >= zones.size()) return;
    EXPECT_EQ(Shown(player), last) << "the step's line went with its zone";
  };

  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    Approach(player, step);
    const Names zones = player.Zones();
    if (zones.empty() || player.Locked() || player.Sees("obj_int_dialog_character") ||
        !zones_tried.insert(zones.back()).second) {
      step_in_zone(step);
      continue;
    }
    const std::string zone = zones.back();
    SCOPED_TRACE("in " + zone);

    // Something of the bar that no open step wants is refused there with a word.
    Names wanted;
    for (const std::string& open : OpenSteps(player)) wanted.push_back(HintOf(player, open).item);
    const Names held = player.Inventory();
    const auto spare = std::ranges::find_if(held, [&](const std::string& item) {
      return std::ranges::count(wanted, item) == 0 && player.Drive().Object(item).Get("draggable").IsSet();
    });
    if (spare == held.end()) {
      step_in_zone(step);
      continue;
    }
    const std::string said = Answer(player, [&] {
      ShowItem(player, *spare);
      player.Drag(*spare, zone);
    });
    if (said.empty()) {
      step_in_zone(step);
      continue;
    }
    ++tried;

    player.CloseZones();
    player.Settle();
    EXPECT_NE(Shown(player), said) << "still said over the room once the zone closed";
    Approach(player, step);
    EXPECT_NE(Shown(player), said) << "said again over the zone as it opened anew";
    step_in_zone(step);
  }
  EXPECT_GT(tried, 0U) << "no zone was tried";
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// An item's own close-up, opened from the bar while a close-up of the room is open, shuts that close-up: a
// line said there goes with it, and is not left over the item.
TEST_P(RemarksEnd, ALineSaidInAZoneGoesWhenAnItemsCloseUpShutsIt) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  std::set<std::string> zones_tried;
  std::size_t tried = 0;
  const auto opens = [&](const std::string& item) {
    return player.Exists("spr_" + item.substr(4) + "_plus");
  };
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    SCOPED_TRACE(step);
    Approach(player, step);
    const Names zones = player.Zones();
    const Names held = player.Inventory();
    const auto item = std::ranges::find_if(held, opens);
    if (zones.empty() || player.Locked() || player.Sees("obj_int_dialog_character") || item == held.end() ||
        zones_tried.contains(zones.back())) {
      DoStep(player, step);
      continue;
    }
    // Something else of the bar that no open step wants is refused there with a word.
    Names wanted;
    for (const std::string& open : OpenSteps(player)) wanted.push_back(HintOf(player, open).item);
    const auto spare = std::ranges::find_if(held, [&](const std::string& other) {
      return other != *item && !opens(other) && std::ranges::count(wanted, other) == 0 &&
             player.Drive().Object(other).Get("draggable").IsSet();
    });
    if (spare == held.end()) {
      DoStep(player, step);
      continue;
    }
    const std::string said = Answer(player, [&] {
      ShowItem(player, *spare);
      player.Drag(*spare, zones.back());
    });
    if (said.empty()) {
      DoStep(player, step);
      continue;
    }
    zones_tried.insert(zones.back());
    ++tried;
    SCOPED_TRACE("in " + zones.back() + ", then " + *item);
    ShowItem(player, *item);
    player.Click(*item);
    player.Settle();
    EXPECT_NE(Shown(player), said) << "still said over the item's close-up";
    if (player.CanPress("spr_int_deploy_inv_close")) player.Click("spr_int_deploy_inv_close");
    player.Settle();
    DoStep(player, step);
  }
  EXPECT_GT(tried, 0U) << "no zone was tried";
}

INSTANTIATE_TEST_SUITE_P(Chapters, RemarksEnd, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
