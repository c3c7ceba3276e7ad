// The map as a player reads it: where one is, over nothing that was said of the room behind it.
#include <gtest/gtest.h>

#include "engine/format.h"
#include "engine/scene.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

class TheMap : public testing::TestWithParam<ChapterInWidth> {};

// At the first look in each chapter, in both widths: the room one stands in is drawn in full, with the
// heroine's marker on it, and the remark that greeted the room has made way.
TEST_P(TheMap, ShowsWhereOneIsAndNoRemarkOverIt) {
  const Chapter& chapter = *GetParam().chapter;
  Player player(NewGame(GetParam()), chapter.level);
  player.Settle();
  // The first chapter's map is found a little way in.
  for (int step = 0; step < 20 && !player.CanPress("obj_int_button_map_button"); ++step) {
    DoStep(player, NextStep(player));
    player.Settle();
  }
  const std::string room = player.Room().substr(player.Room().find('_') + 1);
  player.Click("obj_int_button_map_button");
  player.Wait(1);
  player.Look(engine::Format("map-{}-{}", chapter.level, GetParam().width));

  engine::Scene& scene = player.Drive().GetEngine().scene;
  const auto remark = scene["grd_int_blackbartext"].ScreenBounds();
  EXPECT_FALSE(player.Sees("grd_int_blackbartext") && remark && remark->y + remark->h > 0);
  const std::string drawing = engine::Format("spr_map_screen_{}_{}_unlock", chapter.map_screen, room);
  EXPECT_DOUBLE_EQ(player.ShownAlpha(drawing), 1) << drawing;
  EXPECT_FALSE(player.Sees(engine::Format("anm_map_screen_{}_{}_clouds", chapter.map_screen, room)));
  const auto marker = scene["spr_map_marker_player_here"].ScreenBounds();
  const auto drawn = scene[drawing].ScreenBounds();
  ASSERT_TRUE(player.Sees("anm_map_marker_player_here") || player.Sees("spr_map_marker_player_here"));
  ASSERT_TRUE(marker && drawn);
  for (const char* pin : {"_marker", "_marker_light"}) {
    const std::string drawn_over = engine::Format("spr_map_screen_{}_{}{}", chapter.map_screen, room, pin);
    EXPECT_FALSE(player.Sees(drawn_over)) << drawn_over << " hides where one is";
  }
  EXPECT_LT(std::abs(marker->x + marker->w / 2 - (drawn->x + drawn->w / 2)), drawn->w) << "beside " << room;
}

INSTANTIATE_TEST_SUITE_P(Chapters, TheMap, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
