// The map as a player reads it: where one is, over nothing that was said of the room behind it.
#include <gtest/gtest.h>

#include "engine/format.h"
#include "engine/scene.h"
#include "game/interface/map_rooms.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

class TheMap : public testing::TestWithParam<ChapterInWidth> {};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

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
  const auto pin = [&](const char* kind) {
    return engine::Format("spr_map_screen_{}_{}{}", chapter.map_screen, room, kind);
  };
  EXPECT_FALSE(player.Sees(pin("_marker"))) << pin("_marker") << " hides where one is";
  // Work to do where one stands keeps its pin, beside her and clear of her.
  const auto work = scene[pin("_marker_light")].ScreenBounds();
  if (player.Sees(pin("_marker_light")) && work) {
    EXPECT_FALSE(Overlap(*work, *marker)) << "over where one is";
  }
  EXPECT_LT(std::abs(marker->x + marker->w / 2 - (drawn->x + drawn->w / 2)), drawn->w) << "beside " << room;
}

// In the first chapter the summer is the past: the rooms of its present are not on the map while she is
// there.
bool InAnotherTime(const std::string& level, const std::string& here, const std::string& room) {
  static const Names PAST{"summercastle", "shore", "caverm"};
  const auto in_past = [](const std::string& name) { return std::ranges::count(PAST, name) > 0; };
  return level == "level1" && in_past(here) != in_past(room);
}

class EveryRoomOnTheMap : public testing::TestWithParam<const Chapter*> {};

// From each room of the chapter in turn, as soon as she has come in: every room she has been to has its
// marker, which takes her there unless it is barred, she is marked on the room she stands in, clear of the
// clouds over the rooms still to come and of the other rooms' names, and the legend lies clear of every room
// drawn.
TEST_P(EveryRoomOnTheMap, ShowsEveryRoomVisitedAndWhereOneIs) {
  const Chapter& chapter = *GetParam();
  Names rooms;
  for (const game::MapRoom& room : game::MapRoomTable()) {
    const std::string key(room.key);
    const bool in_graph =
        std::ranges::any_of(chapter.graph, [&](const auto& row) { return row.name == "opn_" + key; });
    if (room.screen == chapter.map_screen && in_graph) rooms.push_back(key);
  }
  ASSERT_FALSE(rooms.empty());
  std::size_t seen = 0;
  for (const std::string& here : rooms) {
    SCOPED_TRACE(here);
    Player player(SavedAfter(chapter, {"opn_" + here}, "rm_" + here), chapter.level);
    player.Settle();
    // The first chapter's map is found a little way into its first room.
    if (!player.CanPress("obj_int_button_map_button")) continue;
    ++seen;
    player.Click("obj_int_button_map_button");
    player.Wait(1);
    player.Look(engine::Format("map-from-{}", here));
    engine::Scene& scene = player.Drive().GetEngine().scene;
    const auto legend = scene["spr_map_legend_sheet"].ScreenBounds();
    for (const std::string& room : rooms) {
      if (!player.Done("opn_" + room) || InAnotherTime(chapter.level, here, room)) continue;
      const std::string stem = engine::Format("map_screen_{}_{}", chapter.map_screen, room);
      EXPECT_TRUE(player.Sees("spr_" + stem + "_unlock")) << room << " is not drawn";
      const bool barred = player.Sees("spr_" + stem + "_marker_blocked");
      EXPECT_TRUE(barred || player.CanPress("obj_" + stem + "_marker")) << room << " has no marker to press";
      const auto drawn = scene["spr_" + stem + "_unlock"].ScreenBounds();
      if (legend && drawn) {
        EXPECT_FALSE(Overlap(*legend, *drawn)) << "the legend covers " << room;
      }
    }
    const auto marker = scene["spr_map_marker_player_here"].ScreenBounds();
    const auto drawn =
        scene[engine::Format("spr_map_screen_{}_{}_unlock", chapter.map_screen, here)].ScreenBounds();
    ASSERT_TRUE(marker && drawn);
    EXPECT_TRUE(Overlap(*marker, *drawn)) << "she is not marked where she stands";
    // Nor is she marked on another room's name, where she would read as standing there.
    for (const std::string& room : rooms) {
      const std::string label = engine::Format("anm_map_screen_{}_{}_scrolls", chapter.map_screen, room);
      const auto named = scene[label].ScreenBounds();
      if (room != here && player.Sees(label) && named) {
        EXPECT_FALSE(Overlap(*marker, *named)) << "she is marked on the name of " << room;
      }
    }
    for (const std::string& room : rooms) {
      const std::string clouds = engine::Format("anm_map_screen_{}_{}_clouds", chapter.map_screen, room);
      const auto covered = scene[clouds].ScreenBounds();
      if (!player.Done("opn_" + room) && player.Sees(clouds) && covered) {
        // The puffs fill the clouds' picture but for its edges.
        const engine::Rect puffs{covered->x + covered->w / 10, covered->y + covered->h / 10, covered->w * 0.8,
                                 covered->h * 0.8};
        EXPECT_FALSE(puffs.Contains({marker->x + marker->w / 2, marker->y + marker->h / 2}))
            << "the clouds over " << room << " hide where she is";
      }
    }
  }
  EXPECT_GE(seen + 1, rooms.size());
}

class TheMapAlongTheStory : public testing::TestWithParam<const Chapter*> {};

// Through the whole chapter, at every place where the map can be opened: each room she has been to in the
// chapter is drawn as reached, free of shadow and clouds, and she is marked on the pin of the room she
// stands in. The map is opened and closed by its buttons, and the story goes on from there.
TEST_P(TheMapAlongTheStory, ShowsEveryRoomReachedSoFarAndWhereOneIs) {
  const Chapter& chapter = *GetParam();
  Names rooms;
  for (const game::MapRoom& room : game::MapRoomTable()) {
    if (room.screen == chapter.map_screen) rooms.emplace_back(room.key);
  }
  int looks = 0;
  PlayEachStep(chapter, [&](Player& player, const std::string& step, const Hint&) {
    if (!player.CanPress("obj_int_button_map_button")) return;
    const std::string here = player.Room().substr(player.Room().find('_') + 1);
    ++looks;
    player.Click("obj_int_button_map_button");
    player.Wait(1.5);  // clouds over a room just found lift at 0.6 s
    engine::Scene& scene = player.Drive().GetEngine().scene;
    const bool on_map = std::ranges::count(rooms, here) > 0;
    // A scene or a puzzle stands for its room, in that room's time.
    const std::string when = on_map || !player.Sees("obj_map_screen_1_summer") ? here : "summercastle";
    for (const std::string& room : rooms) {
      if (!player.Done("opn_" + room) || InAnotherTime(chapter.level, when, room)) continue;
      const std::string stem = engine::Format("map_screen_{}_{}", chapter.map_screen, room);
      EXPECT_TRUE(player.Sees("spr_" + stem + "_unlock")) << room << " is not drawn before " << step;
      EXPECT_FALSE(player.Sees("spr_" + stem + "_shadow")) << room << " is in shadow before " << step;
      EXPECT_FALSE(player.Sees("anm_" + stem + "_clouds")) << room << " is under clouds before " << step;
    }
    if (on_map) {
      const std::string pin = engine::Format("obj_map_screen_{}_{}_marker", chapter.map_screen, here);
      const char* marker = player.Sees("anm_map_marker_player_here") ? "anm_map_marker_player_here"
                                                                     : "spr_map_marker_player_here";
      const auto mark = scene[marker].ScreenBounds();
      const auto on = scene[pin].ScreenBounds();
      ASSERT_TRUE(player.Sees(marker) && mark && on) << "no mark of where she is before " << step;
      EXPECT_TRUE(Overlap(*mark, *on)) << "she is not marked on " << here << " before " << step;
    }
    player.Click("obj_map_btn_close");
    player.Settle();
  });
  EXPECT_GT(looks, 10);
}

INSTANTIATE_TEST_SUITE_P(Chapters, TheMapAlongTheStory, testing::ValuesIn(Chapters()), ChapterName());

INSTANTIATE_TEST_SUITE_P(Chapters, EveryRoomOnTheMap, testing::ValuesIn(Chapters()), ChapterName());

INSTANTIATE_TEST_SUITE_P(Chapters, TheMap, testing::ValuesIn(ChaptersInWidths()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
