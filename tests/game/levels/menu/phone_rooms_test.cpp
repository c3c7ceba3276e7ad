/*
 * Plays the sequel, more-games and expansion-file rooms on simulated devices, with a Phone in the
 * place of the platform. A test sets what the Phone answers, builds a Player on it through
 * OnDevice, and then reads phone.requests for what the game asked of it. The bridge keeps a
 * reference to the Phone, so the Phone is declared before the Player, and an answer changed in the
 * middle of a test counts from then on. Each test ends by checking that the player noted no
 * misses.
 */
#include "engine/notices.h"
#include "game/kernel/game.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/menu/menu_fixture.h"
#include "support/front_end.h"

namespace play {
namespace {

using engine::Device;
using engine::ExpansionState;
using testing::Contains;
using testing::IsEmpty;

// No button leads to the more-games room or the expansion-file room.
void Visit(Player& player, const std::string& room) {
  // This asks the running level's own switcher, so a level must be running by the time of the
  // call.
  player.Drive().GetGame().RunningLevel()->room_switcher.GotoRoom(room);
  player.Wait(0.55);
}

TEST(Sequel, PagesInALoopAndPutsEveryScreenshotBack) {
  Phone phone{.online = true};
  Player player(OnDevice(Device::IOS, phone));
  ReachMainMenu(player);
  player.Click("menu_but_sequel");
  // The third screenshot is the last, so the next page must come round to the first, and the
  // previous one back to the third.
  player.Click("spr_sequel_screen_3");
  player.Click("btn_sequel_next");
  player.Wait(1.5);
  player.Look("sequel_zoomed");
  EXPECT_EQ(player.Center("spr_sequel_screen_1"), engine::FIELD_CENTER);
  player.Click("btn_sequel_previous");
  player.Wait(1.5);
  EXPECT_EQ(player.Center("spr_sequel_screen_3"), engine::FIELD_CENTER);

  // This press ends the zoom. The two screenshots that stood at the centre in turn must both be
  // back in the column at x 230, the first at y 640 and the third at y 160.
  player.ClickAt({512, 20});
  player.Wait(1);
  EXPECT_EQ(player.Center("spr_sequel_screen_1"), (Vec2{230, 640}));
  EXPECT_EQ(player.Center("spr_sequel_screen_3"), (Vec2{230, 160}));
  player.Click("btn_sequel_rate");
  player.Wait(1);
  EXPECT_THAT(phone.requests, Contains("AskForRating()"));
  EXPECT_EQ(player.Room(), "rm_menu");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// Android's back key may leave in the middle of a page: the screenshots then stand where the page would have
// left them, and the next page plays as the first did.
TEST(Sequel, LeftInTheMiddleOfAPageStandsAtItsEndAndPagesAgain) {
  Phone phone{.online = true};
  Player player(OnDevice(Device::ANDROID, phone));
  ReachMainMenu(player);
  Enter(player, "menu_but_sequel", "rm_sequel");
  player.Click("spr_sequel_screen_1");
  player.Click("btn_sequel_next");
  // The other pages get 1.5 seconds to play, so the back key at 0.5 comes while the first
  // screenshot is still giving way to the second.
  player.Wait(0.5);
  player.Drive().Key(engine::KEY_BROWSER_BACK);
  ASSERT_TRUE(player.Await([&] { return player.Room() == "rm_menu"; }));
  Enter(player, "menu_but_sequel", "rm_sequel");
  EXPECT_EQ(player.Center("spr_sequel_screen_2"), engine::FIELD_CENTER);
  EXPECT_EQ(player.Center("spr_sequel_screen_1"), (Vec2{230, 640}));
  player.Click("btn_sequel_next");
  player.Wait(1.5);
  EXPECT_EQ(player.Center("spr_sequel_screen_3"), engine::FIELD_CENTER);
  EXPECT_EQ(player.Center("spr_sequel_screen_2"), (Vec2{230, 400}));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(MoreGames, HandsTheStorePageOfPlatformAndEditionToTheBridge) {
  // The page's name joins platform and edition, and the two rows differ in both: a collector's
  // edition on the Mac gives "mac_ce", a standard one on the PC "win_se".
  for (const auto& [device, collectors, page] :
       {std::tuple{Device::MAC, true, "mac_ce"}, std::tuple{Device::PC, false, "win_se"}}) {
    Phone phone;
    drive::DriverOptions options = OnDevice(device, phone);
    options.facts.collectors_edition = collectors;
    options.width = collectors ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
    Player player(options);
    Visit(player, "rm_moregames");
    // The button keeps its place by the edge of the field, so its x follows the width chosen
    // above.
    EXPECT_EQ(player.Center("spr_moregames_button_main_menu").x, collectors ? 1076 : 950);
    player.Click("btn_moregames_button_zw");
    EXPECT_THAT(phone.requests, Contains("OpenLink(https://store.example/zw/" + std::string(page) + ")"));

    player.Click("obj_moregames_game_zy");
    player.Wait(1);
    player.Look(std::string("moregames_") + page);
    EXPECT_EQ(player.Zones(), Names{"zz_zy"});
    EXPECT_EQ(player.Sees("zz_zy_collectors_edition"), collectors);
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

TEST(ExpansionRoom, FollowsADownloadAndLeadsOnOnlyWhenTheFileIsThere) {
  Phone phone;
  drive::DriverOptions options = OnDevice(Device::ANDROID, phone);
  options.facts.developer_build = true;
  Player player(options);
  engine::Engine& engine = player.Drive().GetEngine();

  phone.expansion = ExpansionState::DOWNLOAD;
  Visit(player, "rm_obb");
  // The notices alone must not lead on: the bridge still answers DOWNLOAD, so the room stays while
  // its text turns to "Completed".
  engine.bus.Send(engine::ExpansionCompletedNotice{});
  engine.bus.Send(engine::ExpansionStateNotice{"OBB_STATE_COMPLETED", 5});
  player.Wait(2);
  player.Look("obb");
  EXPECT_EQ(player.Room(), "rm_obb");
  EXPECT_EQ(engine.scene["txt_obb_progress_download"].ShownText(), "Completed");

  // Only the bridge's answer has changed here, and the same room now goes on to the intro by
  // itself.
  phone.expansion = ExpansionState::READY;
  Visit(player, "rm_obb");
  player.Wait(1);
  EXPECT_EQ(player.Room(), "rm_intro");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
