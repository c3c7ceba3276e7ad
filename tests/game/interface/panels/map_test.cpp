/*
 * Plays the map panel, and the diary that opens from it, as a player would: it prepares visits,
 * locks, seasons or progress on the running level, opens the map, then checks what is seen, what
 * takes a press and which room is current. Sees and CanPress are asked separately because a marker
 * can be hidden and still lead somewhere, or be shown and refuse. The fixture's rooms report their
 * own visits as they open, so the grove, where the chapter starts, is visited before any test
 * begins.
 */
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/map_flags.h"
#include "panel_fixture.h"

namespace game {
namespace {

constexpr char GROVE[] = "obj_map_screen_1_grove_marker";

class MapTest : public PanelTest {
 protected:
  void OpenMap() {
    // The event goes straight onto the bus, so opening does not depend on the HUD's map button
    // being in reach.
    level().engine.bus.Send(EventButtonMapClick{});
    Wait(2.2);
  }
  std::string Counter() { return Find("txt_diary_counter").ShownText(); }
};

// What is said of the room behind the map, as it opens or while it is up, never lies over it.
TEST_F(MapTest, NoRemarkLiesOverTheMap) {
  // The remark is made both before the map opens and again while it is up, so one pair of checks
  // covers both orders.
  level().interface.ShowRemark("bbt_grifon_lock");
  OpenMap();
  level().interface.ShowRemark("bbt_grifon_lock");
  Wait(1);
  EXPECT_LT(Find("obj_int_blackbartext")->pos.y, 0) << "slid down";
  EXPECT_EQ(level().interface.ShownRemark(), "");
}

TEST_F(MapTest, APressNamesTheRoomAndTheReleaseTravels) {
  // With the hall entered as well, grove and hall are visited and the chamber is not, which is why
  // the chamber's marker alone must refuse.
  GoTo("rm_hall");
  OpenMap();
  EXPECT_FALSE(CanPress("obj_map_screen_1_chamber_marker"));
  EXPECT_TRUE(Sees("spr_map_screen_1_grove_marker_collect2"));
  // The point is kept because the release has to land where the press did, and by then the popup
  // is up.
  const Vec2 point = driver().Point(GROVE).value();
  driver().Press(point);
  Wait(0.5);
  Look("map");
  EXPECT_TRUE(Sees("obj_map_popup_window"));
  // Half a second into the press the room is unchanged: holding only names the room.
  EXPECT_EQ(level().room_switcher.GetCurrent(), "rm_hall");
  driver().Release(point);
  Wait(1);
  EXPECT_EQ(level().room_switcher.GetCurrent(), "rm_grove");
  EXPECT_TRUE(CanPress("spr_grove_figure"));
  EXPECT_FALSE(level().interface.TopModal());
}

TEST_F(MapTest, CloudsLiftOnceAndOnlyFromDiscoveredRooms) {
  OpenMap();
  // Opening the map is what leaves anm_map on the record of the room's first opening; that mark
  // keeps the clouds away after the restart below.
  EXPECT_TRUE(level().progress.Record("opn_grove").Get("anm_map").IsSet());
  Click("obj_map_btn_close");
  EXPECT_TRUE(Find("rm_grove")->active);
  // The chapter starts anew on the same driver, so what the map shows next comes from recorded
  // progress and not from the panel's memory. The hall was never entered, so its clouds must still
  // lie there.
  RestartLevel();
  OpenMap();
  EXPECT_FALSE(Sees("anm_map_screen_1_grove_clouds"));
  EXPECT_TRUE(Sees("anm_map_screen_1_hall_clouds"));
}

// Clouds that lift over a room one has already walked through read as a room not yet reached.
TEST_F(MapTest, ARoomOnceVisitedIsNeverUnderClouds) {
  GoTo("rm_hall");
  GoTo("rm_grove");
  // OpenMap would wait 2.2 seconds and miss clouds that lift meanwhile. Six looks 0.4 seconds
  // apart cover the first 2.4 seconds instead.
  level().engine.bus.Send(EventButtonMapClick{});
  for (int look = 0; look < 6; ++look) {
    Wait(0.4);
    EXPECT_FALSE(Sees("anm_map_screen_1_hall_clouds")) << look;
  }
}

// Under the map a new task could be neither read nor dismissed, and the game would not come to rest.
TEST_F(MapTest, ATaskAnnouncedOverTheOpenMapWaitsForItToClose) {
  OpenMap();
  int closed = 0;
  level().key_tasks.KeyTaskAdd("find_clock", [&closed] { ++closed; });
  Wait(3);
  EXPECT_FALSE(Sees("obj_int_dialog_task"));
  EXPECT_TRUE(CanPress(GROVE));

  // Three seconds instead of the usual 1.2 leave time for the map to close and the waiting task to
  // appear.
  Click("obj_map_btn_close", 3);
  EXPECT_TRUE(CanPress("obj_int_dialog_task"));
  Click("obj_int_dialog_task");
  EXPECT_FALSE(Sees("obj_int_dialog_task"));
  EXPECT_EQ(closed, 1);
}

TEST_F(MapTest, HardcoreHidesTheMarkersButOnlyALockStopsTravel) {
  GoTo("rm_hall");
  level().profile.SetGameMode(GameMode::HARDCORE);
  level().map_flags.LockMapRooms({"hall"}, true);
  OpenMap();
  EXPECT_FALSE(Sees("spr_map_screen_1_grove_marker"));
  EXPECT_FALSE(Sees("spr_map_screen_1_grove_marker_collect2"));
  // The sprites are hidden, yet the marker's own object still takes the press, so a hardcore
  // player can travel by knowing the place.
  EXPECT_TRUE(CanPress(GROVE));
  EXPECT_TRUE(Sees("spr_map_screen_1_hall_marker_blocked"));
  EXPECT_FALSE(CanPress("obj_map_screen_1_hall_marker"));
}

TEST_F(MapTest, TravelsOnlyToRoomsOfTheRunningLevel) {
  // One name belongs to no room here, one is drawn on the sheet but is not a room of this level,
  // and the last is where the player stands. The chamber therefore shows as unlocked and still
  // refuses travel.
  for (const char* room : {"nowhere", "chamber", "grove"}) level().map_flags.VisitMapRoom(room);
  OpenMap();
  EXPECT_TRUE(Sees("spr_map_screen_1_chamber_unlock"));
  EXPECT_FALSE(CanPress("obj_map_screen_1_chamber_marker"));
}

// Another chapter's sheet shows its rooms under clouds, which reads as progress lost: no arrow leads there.
TEST_F(MapTest, TheArrowsLeadOnlyToSheetsWithRoomsOfTheRunningChapter) {
  // The names run against the direction: the sprite called left turns to the next sheet, the one
  // called right to the previous.
  constexpr char NEXT[] = "spr_map_btn_arrow_left";
  constexpr char PREVIOUS[] = "spr_map_btn_arrow_right";
  // Bare groups give the arrows sheets to turn to, so that a refused arrow says something about
  // rooms and not about a lack of sheets.
  for (const char* screen : {"obj_map_screen_2", "obj_map_screen_3"}) {
    level().scene.Create(Kind::GROUP, screen, "obj_map_general");
  }
  OpenMap();
  EXPECT_TRUE(Sees("obj_map_screen_1"));
  EXPECT_FALSE(CanPress(NEXT));
  EXPECT_FALSE(CanPress(PREVIOUS));
  Click("obj_map_btn_close");

  level().map_flags.VisitMapRoom("ruins");  // the player stands on the isles' sheet
  OpenMap();
  // Turning back to the running chapter's sheet is allowed from outside it; once there, neither
  // arrow leads away again.
  Click(PREVIOUS);
  EXPECT_TRUE(Sees("obj_map_screen_1"));
  EXPECT_FALSE(Sees("obj_map_screen_2"));
  EXPECT_FALSE(CanPress(PREVIOUS));
  EXPECT_FALSE(CanPress(NEXT));
}

TEST_F(MapTest, SummerReplacesWinter) {
  for (const char* room : {"caverm", "shore", "summercastle"}) level().map_flags.VisitMapRoom(room);
  level().map_flags.UpdateMapTime(Season::SUMMER);
  level().map_flags.UpdateMapBack(Season::SUMMER);
  OpenMap();
  Look("map_summer");
  EXPECT_TRUE(Sees("spr_map_screen_1_summercastle_unlock"));
  // The grove was visited at the start, so the refusal cannot be for want of a visit.
  EXPECT_FALSE(CanPress(GROVE));
}

// The temple's chapter is drawn in summer only: the story's winter there leaves its sheet as it is.
TEST_F(MapTest, AScreenOfOneSeasonKeepsItInTheOther) {
  level().map_flags.VisitMapRoom("templeofelements");
  level().map_flags.UpdateMapTime(Season::WINTER);
  OpenMap();
  EXPECT_TRUE(Sees("obj_map_screen_3_summer"));
  EXPECT_TRUE(Sees("spr_map_screen_3_templeofelements_unlock"));
}

TEST_F(MapTest, TheDiaryOpensAtTheNewestPageTurnsAndKeepsItsPlace) {
  OpenMap();
  EXPECT_FALSE(CanPress("obj_map_btn_diary"));
  Click("obj_map_btn_close");
  // The diary is gained while the map is closed, and its button is tried again only after the map
  // has been reopened.
  level().progress.SetEventDone("get_int_diary");
  level().map_flags.AddPageDiary(5);
  OpenMap();
  Click("obj_map_btn_diary");
  // The diary opens on the last of its three pages, hence no arrow to the right and page 2 out of
  // sight.
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_FALSE(Sees("obj_diary_page_2"));
  EXPECT_FALSE(CanPress("spr_diary_arrow_right"));
  Look("diary_3");
  Click("spr_diary_arrow_left");
  Look("diary_2");
  Click("spr_diary_arrow_left");
  Look("diary_1");
  EXPECT_FALSE(CanPress("spr_diary_arrow_left"));
  Click("spr_diary_close");
  EXPECT_EQ(level().interface.TopModal(), "int_map");
  Click("obj_map_btn_diary");
  // The text's id is compared and not the wording, so the check holds in any language.
  EXPECT_EQ(TextId("txt_diary_page_2"), "str_diary_page_std_2");
}

TEST_F(MapTest, ADamagedDiaryRecordOpensAtItsLastPage) {
  // Both numbers are out of range, 900 above the last page and -4 below the first. The count is
  // cut to seven and the place becomes the last page. No wait follows, so the counter must be
  // right as soon as the call returns.
  level().progress.ChapterState()["diary"] = Value::Table{{"max", 900}, {"current", -4}};
  level().interface.DiaryShow();
  EXPECT_EQ(Counter(), "7/7");
}

}  // namespace
}  // namespace game
