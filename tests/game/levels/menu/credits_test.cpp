/*
 * Runs the credits from the main menu and from a chapter, and checks their pages, their quit
 * button and the place they return to. WatchCredits samples the screen at a fixed pace and gives
 * the order in which the page heads came. The last test writes a story's final step into a profile
 * and expects the credits to mark that story as won, or to leave it alone.
 */
#include "game/levels/menu/menu_fixture.h"
#include "support/front_end.h"

namespace play {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char QUIT[] = "obj_credits_btn_quit";
constexpr double PAGE_TIME = 5;

// Watches to the end, and answers the logo or title of each page.
Names WatchCredits(Player& player) {
  player.Click("menu_but_credits");
  player.Wait(PAGE_TIME);
  Names pages;
  while (player.Room() == "rm_credits" && pages.size() < 10) {
    for (const char* head : {"spr_credits_logo_1", "spr_credits_logo_8", "txt_credits_title_1",
                             "txt_credits_title_2", "txt_credits_title_3", "txt_credits_title_4"}) {
      // A head still up at the next look is listed twice, so a page that outstays its 5 seconds
      // breaks the expected list. The order is that of the looks: spr_credits_logo_8 is tried
      // second but comes fifth.
      if (player.Sees(head)) pages.push_back(head);
    }
    player.Look("credits_" + std::to_string(pages.size()));
    player.Wait(PAGE_TIME);
  }
  return pages;
}

TEST(Credits, RunToTheirEndAndBeginAnewAfterAQuit) {
  Player player(InTheGrove());
  ReachMainMenu(player);
  player.Click("menu_but_credits");
  // The quit button is not yet there after 4.5 seconds; the press comes after 8.5. The second run
  // must then start from the first logo, not from where the first was left.
  player.Wait(4.5);
  EXPECT_FALSE(player.CanPress(QUIT));
  player.Wait(4);
  player.Click(QUIT);

  EXPECT_THAT(WatchCredits(player),
              ElementsAre("spr_credits_logo_1", "txt_credits_title_1", "txt_credits_title_2",
                          "txt_credits_title_3", "spr_credits_logo_8", "txt_credits_title_4"));
  EXPECT_EQ(player.Room(), "rm_menu");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Credits, FromAChapterTheyLeadBackToItsRoomAndHud) {
  Player player(SavedBefore(CHAPTER_1, "use_saw", "rm_grove"), "level1");
  player.Settle();
  player.Click("int_button_menu");
  player.Click("dialog_options_button_credits");
  player.Wait(6);
  EXPECT_FALSE(player.CanPress("int_button_menu"));
  player.Click(QUIT);
  player.Wait(2);
  EXPECT_EQ(player.Room(), "rm_grove");
  player.Click("int_button_menu");
  player.Click("dialog_options_button_right");
}

TEST(Credits, CloseAFinishedStory) {
  struct Case {
    const char* story;
    const char* last_step;
    bool collectors_edition;
    bool marked;
  };
  // A win is marked in the collector's edition after win_rescue or use_lichamulet. The standard
  // edition marks none, and win_battle does not end the bonus chapter. Only the third case is both
  // marked and "ext", so it alone shows the summer words and no snow.
  for (const Case& c : {Case{"std", "win_rescue", true, true}, Case{"std", "win_rescue", false, false},
                        Case{"ext", "use_lichamulet", true, true}, Case{"ext", "win_battle", true, false}}) {
    SCOPED_TRACE(testing::Message() << c.story << " " << c.last_step << " " << c.collectors_edition);
    drive::DriverOptions options = InTheGrove();
    options.facts.collectors_edition = c.collectors_edition;
    (*options.profile)["currentprogress"] = c.story;
    (*options.profile)["progress"][c.story][c.last_step]["done"] = 1;
    Player player(options);
    ReachMainMenu(player);
    player.Click("menu_but_credits");
    player.Wait(6);
    // The seal's winter words are the game's; a won bonus chapter is named as ended under them.
    const bool summer = c.marked && std::string(c.story) == "ext";
    EXPECT_EQ(player.Sees("txt_credits_story_end"), summer);
    EXPECT_EQ(player.Sees("spr_credits_summer"), summer) << "the bonus chapter ends in its summer";
    EXPECT_NE(player.Sees("obj_credits_snow"), summer);
    player.Look(std::string("credits-") + c.story + "-" + c.last_step);
    // It goes as the names come in, and lies over none of them.
    player.Wait(2);
    const Value end = player.Drive().Object("txt_credits_story_end");
    // Either will do: an object that is no longer visible, or one that is still there but faded to
    // nothing.
    EXPECT_TRUE(!end.Get("visible").IsSet() || end.Get("alpha").Number() == 0);
    player.Click(QUIT);
    player.Wait(2.5);

    EXPECT_EQ(player.Room(), "rm_menu");
    EXPECT_EQ(player.Drive().Profile().Get("progress").Get(c.story).Get("common").Get("gamewin").IsSet(),
              c.marked);
    EXPECT_EQ(player.CanPress("dialog_common_button_center"), c.marked);
  }
}

}  // namespace
}  // namespace play
