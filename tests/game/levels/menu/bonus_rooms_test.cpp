/*
 * Plays through the rooms of medals, zodiac signs and coins by pointer, and checks what each shows
 * and where its exit leads. A table of object names lets two tests take the same round through the
 * three rooms, while Collector builds the profile that decides which pieces count as earned. Enter
 * moves from room to room and waits for the arrival; Read holds a test back until a banner has
 * settled. A room leads back to where it was opened from, so one exit button is expected to reach
 * the extras, the grove or a running scene.
 */
#include <optional>
#include <utility>

#include "engine/format.h"
#include "engine/notices.h"
#include "game/levels/menu/menu_fixture.h"
#include "game/rules/achievement_list.h"
#include "support/moves.h"
#include "support/story.h"

namespace play {
namespace {

using engine::Format;
using testing::IsEmpty;

// Holds what one round needs: two ways in, the way out, and a piece on each side of Collector's
// profile. The last two names depend on that profile, so a change to it may call for others here.
struct BonusRoom {
  const char* room;
  const char* from_extras;
  const char* from_map;
  const char* exit;
  const char* earned;  // by the collector
  const char* unearned;
};

constexpr BonusRoom ACHIEVEMENTS{"rm_achievements",           "btn_extra_achievements",
                                 "obj_map_btn_achiev",        "obj_achievements_btn_close",
                                 "spr_achievements_achiev_1", "spr_achievements_achiev_19"};
constexpr BonusRoom ZODIAC{"rm_collectibles",           "btn_extra_collectibles",  "obj_map_btn_collectibles",
                           "obj_collectibles_btn_exit", "spr_collectibles_pisces", "spr_collectibles_leo"};
constexpr BonusRoom COINS{
    "rm_collectibles2",           "btn_extra_collectibles_2",     "obj_map_btn_collectibles2",
    "obj_collectibles2_btn_exit", "spr_collectibles_2_collect32", "spr_collectibles_2_collect31"};
constexpr BonusRoom ROOMS[] = {ACHIEVEMENTS, ZODIAC, COINS};

constexpr char HINT[] = "obj_int_button_hint_button";

// Marks pieces as done straight in the profile of a save in the grove. hard_mode is the one medal
// left undone, so achiev_19 serves as the unearned one only while that is its position.
drive::DriverOptions Collector(int width = engine::WIDE_WIDTH) {
  drive::DriverOptions options = SavedAfter(CHAPTER_1, {"clk_map"}, "rm_grove");
  options.width = width;
  Value& table = *options.profile;
  for (const game::Achievement& achievement : game::AchievementList()) {
    table["achievements"][achievement.name]["done"] = achievement.name == "hard_mode" ? 0 : 1;
  }
  // Only even numbers are done, from 2 to 32: collect32 is earned beside an unearned collect31,
  // and collect1 is left for the banner test to pick up.
  for (int n = 2; n <= 32; n += 2) table["collectibles2"][Format("get_collect2_obj_{}", n)]["done"] = true;
  table["progress"]["std"]["get_collect_item_2_3"]["done"] = 1;
  table["progress"]["ext"]["get_collect_item_4_1"]["done"] = 1;
  return options;
}

void Hover(Player& player, const std::string& object) {
  player.Drive().Move(player.Center(object));
  player.Wait(0.5);
}

TEST(CollectionRooms, ShowWhatTheCurrentProfileHasEarnedAndNoMore) {
  Player player(Collector());
  ReachExtras(player);
  for (const BonusRoom& bonus : ROOMS) {
    Enter(player, bonus.from_extras, bonus.room);
    EXPECT_TRUE(player.Sees(bonus.earned)) << bonus.room;
    EXPECT_FALSE(player.Sees(bonus.unearned) || ObjectOf(player, bonus.unearned).TakesInput()) << bonus.room;
    Enter(player, bonus.exit, "rm_extra");
  }
  // The pieces seen above must now be gone, which fails if a room still shows the state of the
  // profile before.
  ChangeToNewProfile(player);
  for (const BonusRoom& bonus : ROOMS) {
    Enter(player, bonus.from_extras, bonus.room);
    EXPECT_FALSE(player.Sees(bonus.earned) || ObjectOf(player, bonus.earned).TakesInput()) << bonus.room;
    Enter(player, bonus.exit, "rm_extra");
  }
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(CollectionRooms, OpenFromTheMapAndGiveTheChapterItsHudBack) {
  Player player(Collector(), "level1");
  player.Settle();
  // Each round has to end in the grove, since the next opens the map from the chapter's HUD. The
  // hint button stands for that HUD.
  for (const BonusRoom& bonus : ROOMS) {
    player.Click("obj_int_button_map_button");
    Enter(player, bonus.from_map, bonus.room);
    player.Look(bonus.room);
    EXPECT_FALSE(player.Locked() || player.Sees(HINT));
    EXPECT_TRUE(player.Sees(bonus.earned));
    Enter(player, bonus.exit, "rm_grove");
    EXPECT_TRUE(player.Sees(HINT) && player.CanPress(HINT)) << bonus.room;
  }
  DoStep(player, OpenSteps(player).front());
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// A banner is read before it is pressed: a press as it comes to rest only sends it off.
void Read(Player& player, const std::string& banner) {
  std::optional<engine::Vec2> was;
  const auto at_rest = [&] {
    const std::optional<engine::Vec2> now =
        player.CanPress(banner) ? std::optional(player.Center(banner)) : std::nullopt;
    // Rest means the same centre in two looks running, as exchange stores the new place and
    // returns the last: looks of none, (10, 5), (10, 5) give false, false, true. The final test of
    // now is needed because two looks without a pressable banner are equal too.
    return std::exchange(was, now) == now && now;
  };
  // at_rest stands last because it changes was: it is not called until the banner is fully opaque,
  // so places from the fade do not count.
  const auto shown = [&] { return player.Sees(banner) && player.ShownAlpha(banner) >= 1 && at_rest(); };
  if (!player.Await(shown)) player.GiveUp(banner + " never came");
  player.Wait(1);
}

TEST(CollectionRooms, ACoinsBannerLeadsOutOfItsZoneToTheCoin) {
  Player player(Collector(), "level1");
  player.Settle();
  Collect(player, "spr_roadsign_collect");
  Read(player, "obj_int_button_collectibles2_button");
  Enter(player, "obj_int_button_collectibles2_button", COINS.room);
  // Collector leaves coin 1 undone, so seeing it here shows that the pickup itself was noted.
  EXPECT_TRUE(player.Sees("spr_collectibles_2_collect1"));
  Enter(player, COINS.exit, "rm_grove");
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_FALSE(player.Locked());
}

TEST(CollectionRooms, AMedalsBannerInterruptsASceneThatCanThenBeWon) {
  for (const bool replay : {false, true}) {
    const std::string word = replay ? "chesthos_scr" : "chesthos";
    Player player(replay ? SavedInReplay("ho_" + word) : SavedBefore(CHAPTER_1, "win_" + word, "ho_" + word),
                  replay ? "levelscr" : "level1");
    player.Settle();
    if (!replay) Approach(player, "win_" + word);
    // Five finds must bring the banner and yet leave the scene unwon, since Solve has to finish it
    // after the return.
    for (int finds = 0; finds < 5; ++finds) MakeMove(player, word);
    Read(player, "obj_int_achievements_button");
    Enter(player, "obj_int_achievements_button", ACHIEVEMENTS.room);
    player.Look("medal-" + word);
    EXPECT_TRUE(player.Sees(Format("spr_achievements_achiev_{}", game::GetPosAchiev("ho_three_obj_three"))));
    Enter(player, ACHIEVEMENTS.exit, "ho_" + word);
    player.Look("medal-back-" + word);
    Solve(player, word);
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The zone takes longer to close than the banner to slide away.
TEST(CollectionRooms, AMedalsBannerLeadsOutOfAZone) {
  Player player(SavedInReplay("ho_chesthos_scr"), "levelscr");
  player.Settle();
  while (player.Zones().empty()) MakeMove(player, "chesthos_scr");
  Read(player, "obj_int_achievements_button");
  Enter(player, "obj_int_achievements_button", ACHIEVEMENTS.room);
  EXPECT_FALSE(player.Locked());
}

TEST(AchievementsRoom, EveryMedalsWindowStaysOnANarrowScreen) {
  Player player(Collector(engine::NARROW_WIDTH));
  ReachExtras(player);
  player.Look("extras-narrow");
  Enter(player, ACHIEVEMENTS.from_extras, ACHIEVEMENTS.room);
  for (const game::Achievement& achievement : game::AchievementList()) {
    Hover(player, Format("spr_achievements_achiev_{}", achievement.position));
    EXPECT_EQ(player.Sees("grd_achievements_window"), achievement.name != "hard_mode");
    const Vec2 half = ObjectOf(player, "grd_achievements_window").DrawnSize() * 0.5;
    const Vec2 center = ObjectOf(player, "grd_achievements_window").ScreenPos();
    // ScreenPos is taken as the window's middle: with half.x at 120, a centre at x 100 puts the
    // left edge at -20 and fails. The left, right and top edges are checked, for hard_mode's
    // hidden window too.
    EXPECT_TRUE(center.x >= half.x && center.x + half.x <= engine::NARROW_WIDTH && center.y >= half.y)
        << achievement.name;
  }
  player.Look("achievements-narrow");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(ZodiacRoom, ASignReturnsToItsShelfHoweverItsZoomEnds) {
  drive::DriverOptions options = Collector(engine::NARROW_WIDTH);
  options.facts.device = engine::Device::ANDROID;
  Player player(options);
  ReachExtras(player);
  Enter(player, ZODIAC.from_extras, ZODIAC.room);
  const Vec2 home = player.Center(ZODIAC.earned);
  Hover(player, ZODIAC.earned);
  player.Look("zodiac-narrow");
  player.Click(ZODIAC.earned);
  player.WaitUntilFree();
  player.Look("zodiac-zoomed");
  EXPECT_TRUE(player.Sees("txt_collectibles_description"));
  player.ClickAt({20, 20});
  player.WaitUntilFree();
  EXPECT_EQ(player.Center(ZODIAC.earned), home);

  player.Click(ZODIAC.earned);
  // Here the test does not wait for the zoom to finish before it leaves by the back key. On the
  // next visit the sign must be on its shelf, with no description or backdrop left over.
  player.Drive().Key(engine::KEY_BROWSER_BACK);
  Enter(player, ZODIAC.from_extras, ZODIAC.room);
  EXPECT_EQ(player.Center(ZODIAC.earned), home);
  EXPECT_FALSE(player.Sees("txt_collectibles_description") || player.CanPress("spr_collectibles_black_back"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
