/*
 * Follows the game from its first start through the intro to the main menu, on a desktop and on
 * phones. Desktop tests read the outcome from the engine, such as its request to quit. Phone tests
 * share a Phone with the fake bridge: the test changes its fields while the game runs, and the
 * game's requests are collected there as text. Since the bridge keeps a reference, each Phone is
 * declared before its player.
 */
#include "engine/notices.h"
#include "game/levels/menu/menu_fixture.h"
#include "support/front_end.h"

namespace play {
namespace {

using engine::Device;
using testing::Contains;
using testing::IsEmpty;

TEST(FrontEnd, AFirstStartLeadsToTheGroveAndASecondContinuesThere) {
  Player player;
  StartNewGame(player, "Ada", "advanced");
  EXPECT_EQ(player.Room(), "rm_grove");
  EXPECT_THAT(player.Misses(), IsEmpty());
  // The second player knows the first only by what is in the data directory, so the game has to be
  // quit before that directory is opened again.
  ASSERT_TRUE(player.Drive().Quit());

  Player returning({.data_dir = player.Drive().DataDir()});
  ReachMainMenu(returning);
  returning.Click("menu_but_play");
  returning.Wait(1);
  EXPECT_EQ(TextOf(returning, "txt_dialog_playchoice_std_button_play"), "Continue");
  EXPECT_EQ(ObjectOf(returning, "spr_dialog_playchoice_std_miniback")->res,
            "assets/levels/level1/rm_grove/miniback");
  returning.Click("btn_dialog_playchoice_std_button_play");
  returning.Wait(1);
  EXPECT_EQ(returning.Room(), "rm_grove");
  EXPECT_THAT(returning.Misses(), IsEmpty());
}

// The logos and the notice to play with sound come first, once; the video follows them by itself, and the
// menu follows the video.
TEST(Intro, PlaysThroughByItself) {
  Player player(InTheGrove());
  ASSERT_TRUE(player.Await([&] { return player.Sees("vid_intro_video"); }, 20));
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_play_with_sound"), 1);
  EXPECT_NE(player.Room(), "rm_menu");
  ASSERT_TRUE(player.Await([&] { return player.Room() == "rm_menu"; }, 30));
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_play_with_sound"), 1);
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// A press on a mark that has come ends its stay: the next comes at once, each with its notes, and the video
// follows the last.
TEST(Intro, APressEndsTheStayOfEachMark) {
  Player player(InTheGrove());
  const Names notes{"aud_logo_qvn", "aud_logo_yk", "aud_play_with_sound"};
  for (const std::string& note : notes) {
    ASSERT_TRUE(player.Await([&] { return player.CanPress("obj_intro_logo"); })) << note;
    player.Click("obj_intro_logo");
    // All three marks use the same object, so this also ensures that the next wait finds the next
    // mark and not the one just pressed.
    EXPECT_FALSE(player.CanPress("obj_intro_logo"));
  }
  EXPECT_TRUE(player.Await([&] { return player.Sees("vid_intro_video"); }, 1.5));
  for (const std::string& note : notes) EXPECT_EQ(player.Drive().Audio().TimesPlayed(note), 1) << note;
}

TEST(Intro, WaitsUntilIosIsReady) {
  Phone phone{.ready = false};
  Player player(OnDevice(Device::IOS, phone));
  player.Wait(2);
  EXPECT_FALSE(player.Sees("spr_intro_logo"));
  // The bridge reads this field anew at each question, so the change reaches the running game
  // without a restart.
  phone.ready = true;
  player.Wait(1.5);
  EXPECT_TRUE(player.Sees("spr_intro_logo"));
}

TEST(MainMenu, ADesktopOffersOnlyWhatWorksThereAndQuits) {
  drive::DriverOptions options = InTheGrove();
  options.facts.collectors_edition = false;
  Player player(options);
  ReachMainMenu(player);
  for (const std::string button : {"extra", "moregames", "forum", "sequel", "save50"}) {
    EXPECT_FALSE(player.Sees("menu_but_" + button) || player.CanPress("menu_but_" + button)) << button;
  }
  player.Click("menu_but_quit");
  player.Click("dialog_common_button_left");
  EXPECT_TRUE(player.Drive().GetEngine().QuitRequested());
}

TEST(MainMenu, OnADesktopEscOffersToQuitAndEnterAgrees) {
  Player player(InTheGrove());
  ReachMainMenu(player);
  for (int offer = 0; offer < 2; ++offer) {
    player.Drive().Key(engine::KEY_ESCAPE);
    player.Wait(1);
    ASSERT_EQ(ObjectOf(player, "txt_dialog_common")->lettering->text, "str_dialog_common_quit");
    ASSERT_TRUE(player.CanPress(MESSAGE_LEFT));
    if (offer == 0) player.Drive().Key(engine::KEY_ESCAPE);  // no, not yet
    player.Wait(1);
    // In the first round the second Esc has closed the box, so the button must be gone; in the
    // second round the box stays open for Enter. The comparison with offer == 0 covers both: false
    // against true, then true against false.
    EXPECT_NE(player.CanPress(MESSAGE_LEFT), offer == 0);
    EXPECT_FALSE(player.Drive().GetEngine().QuitRequested());
  }
  player.Drive().Key(engine::KEY_ENTER);
  EXPECT_TRUE(player.Drive().GetEngine().QuitRequested());
}

TEST(MainMenu, TheViewFollowsThePointerAndNeverBaresTheScreensEdges) {
  Player player(InTheGrove());
  ReachMainMenu(player);
  // Moves the pointer, gives the view 4 seconds to follow, and returns the left edge of the bough.
  // On the way it checks that the shore still reaches -171 on the left and the bough 1195 on the
  // right.
  const auto look_at = [&](double x) {
    player.Drive().Move({x, 100});
    player.Wait(4);
    EXPECT_LE(ObjectOf(player, "spr_menu_shore").ScreenBounds()->x, -171);
    const engine::Rect bough = *ObjectOf(player, "spr_menu_bough").ScreenBounds();
    EXPECT_GE(bough.x + bough.w, 1195);
    return bough.x;
  };
  // With the pointer at the left the bough must lie over 50 further right than with the pointer at
  // the right, so the view moves against the pointer. C++ does not fix which call runs first; the
  // wait in each keeps the result from depending on it.
  EXPECT_GT(look_at(-171), look_at(1194) + 50);
}

TEST(MainMenu, TellsOfEachWonStoryOnceAndOneAtATime) {
  drive::DriverOptions options = InTheGrove();
  for (const char* story : {"std", "ext"}) {
    Value& state = (*options.profile)["progress"][story]["common"];
    state["gamewin"] = true;
    state["gamestart"] = false;
  }
  Player player(options);
  for (const char* notice : {"bonusunlock", "secretunlock"}) {
    // In the second round the menu has been reached once already, so a missing "secretunlock"
    // shows that the first visit told of one story only. The flag is set as the menu opens, before
    // the message is answered, and it keeps the notice from coming again after the restart.
    EXPECT_FALSE(player.Drive().Profile().Has(notice));
    ReachMainMenu(player);
    EXPECT_TRUE(player.Drive().Profile().Get(notice).IsSet());
    player.Click(MESSAGE_OK);
    player.Restart();
  }
  ReachMainMenu(player);
  EXPECT_FALSE(player.CanPress(MESSAGE_OK));
}

TEST(MainMenu, APhonesOffersFollowTheConnectionUntilTakenUp) {
  Phone phone;
  Player player(OnDevice(Device::IOS, phone));
  ReachMainMenu(player);
  EXPECT_THAT(phone.requests, Contains("LogEvent(2)"));
  EXPECT_FALSE(player.CanPress("menu_but_sequel"));

  phone.online = true;
  player.Wait(0.6);
  player.Look("menu_phone");
  EXPECT_TRUE(player.CanPress("menu_but_sequel"));

  phone.rated = true;
  player.Wait(0.6);
  EXPECT_FALSE(player.CanPress("menu_but_sequel"));
  EXPECT_TRUE(player.CanPress("menu_but_save50"));
}

TEST(MainMenu, TheBackKeyClosesTheGearMenuAndThenOffersToQuit) {
  Phone phone;
  Player player(OnDevice(Device::ANDROID, phone));
  ReachMainMenu(player);
  player.Click("menu_but_gear");
  player.Click("menu_but_terms");
  player.Look("menu_gear_phone");
  EXPECT_THAT(phone.requests, Contains("ShowTerms()"));

  // The first press of the key only closes the gear menu, which makes the play button pressable
  // again. The second brings the question, and agreeing sends Exit() to the phone.
  player.Drive().Key(engine::KEY_BROWSER_BACK);
  player.Wait(0.6);
  EXPECT_TRUE(player.CanPress("menu_but_play"));
  player.Drive().Key(engine::KEY_BROWSER_BACK);
  player.Click("dialog_common_button_left");
  EXPECT_THAT(phone.requests, Contains("Exit()"));
}

}  // namespace
}  // namespace play
