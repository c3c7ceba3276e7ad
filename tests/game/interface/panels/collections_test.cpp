#include "game/rules/collections.h"

#include <algorithm>
#include <map>
#include <optional>

#include "game/interface/frame/interface.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/achievements.h"
#include "game/rules/close_ups.h"
#include "game/rules/dialogue.h"
#include "game/rules/tutorial.h"
#include "panel_fixture.h"

namespace game {
namespace {

constexpr char COIN_BANNER[] = "obj_int_button_collectibles2";

class CollectionsTest : public PanelTest {
 protected:
  // The first coin, found in the close-up "zz_test" of a close-up's size, whose tip is still to tell; once
  // its banner has gone. The other zones are made beside it.
  void FindTheFirstCoinInACloseUp(std::initializer_list<const char*> others = {}) {
    level().profile.SetGameMode(GameMode::CASUAL);
    level().tutorial.TutorialSetShown(TutorialPage::COLLECTIBLES);
    level().scene.Create(Kind::GROUP, "zz_test", "rm_grove").SetSize(Vec2{640, 440});
    for (const char* zone : others)
      level().scene.Create(Kind::GROUP, zone, "rm_grove").SetSize(Vec2{640, 440});
    level().zoom_zones.GotoSubRoom("zz_test");
    Wait(1);
    level().collections.GetCollect2(1, "spr_grove_coin");
    Wait(2);
    ASSERT_TRUE(Sees(COIN_BANNER));
    for (int look = 0; look < 100 && Sees(COIN_BANNER); ++look) Wait(0.1);
  }
  // Whether the coins' banner comes in with its tip within six seconds.
  bool TipComes() {
    for (int look = 0; look < 60; ++look) {
      Wait(0.1);
      if (Sees("txt_int_tutorial") && Sees(COIN_BANNER)) return true;
    }
    return false;
  }
  // For five seconds, the changeling's banner does not come in.
  void ExpectNoMorphBanner(const char* what) {
    for (int look = 0; look < 50; ++look) {
      Wait(0.1);
      EXPECT_FALSE(Sees("obj_int_button_morph")) << what << " after " << 0.1 * look << " s";
    }
  }
};

constexpr const char* EXTRAS[] = {"spr_grove_coin", "spr_grove_collect_item", "spr_grove_collect_morph_item"};

// Taken at once, the coin, the keepsake and the changeling are told one after another, with the medals that
// they earn, never two banners at a time.
TEST_F(CollectionsTest, ExtrasAreAnnouncedOneAtATimeAndRememberedOverANewGame) {
  constexpr const char* BANNERS[] = {COIN_BANNER, "obj_int_button_collectibles", "obj_int_button_morph",
                                     "obj_int_achievements"};
  constexpr const char* TEXTS[] = {
      "txt_int_button_collectibles2_num_coins_scores", "txt_int_button_collectibles2_num_coins_unit",
      "txt_int_button_morph_num_coins_unit", "txt_int_button_collectibles_button_name"};
  level().profile.Table()["collectibles2"]["count"] = 9;
  for (const char* extra : EXTRAS) Click(extra, 0.1);
  std::map<std::string, std::string> told;  // the last that each text read while its banner was up
  int most = 0;
  for (int tick = 0; tick < 300; ++tick) {
    Wait(0.1);
    most = std::max<int>(most,
                         std::ranges::count_if(BANNERS, [this](const char* banner) { return Sees(banner); }));
    for (const char* text : TEXTS) {
      if (Sees(text)) told[text] = Find(text).ShownText();
    }
  }
  EXPECT_EQ(most, 1);
  EXPECT_EQ(told[TEXTS[0]], "1");
  EXPECT_EQ(told[TEXTS[1]], "0");
  EXPECT_EQ(told[TEXTS[2]], "1");
  EXPECT_EQ(told[TEXTS[3]], "Aries");
  EXPECT_FALSE(Sees(COIN_BANNER));

  level().profile.ProgressReset(ProgressType::STD, true);
  RestartLevel();
  for (const char* extra : EXTRAS) EXPECT_FALSE(Find(extra).Exists()) << extra;
  EXPECT_TRUE(level().achievements.IsDone("get_collect2_1"));
  EXPECT_FALSE(Sees(COIN_BANNER));
}

// The coins' banner reads the new count from the moment it is seen, as the line that tells of the coin does,
// not the count before it until it has come to rest.
TEST_F(CollectionsTest, TheCoinsBannerShowsTheNewCountAsItComesIn) {
  level().tutorial.TutorialSetShown(TutorialPage::COINS);
  level().profile.Table()["collectibles2"]["count"] = 9;
  Click("spr_grove_coin", 0.1);
  int seen = 0;
  for (int tick = 0; tick < 30; ++tick) {
    Wait(0.05);
    if (!Sees(COIN_BANNER)) continue;
    ++seen;
    EXPECT_EQ(Find("txt_int_button_collectibles2_num_coins_scores").ShownText(), "1") << tick;
    EXPECT_EQ(Find("txt_int_button_collectibles2_num_coins_unit").ShownText(), "0") << tick;
  }
  EXPECT_GT(seen, 0);
}

// A keepsake taken while the changeling's banner is still up waits for it, but not for all of its stay, and
// still comes before the medal that it earns.
TEST_F(CollectionsTest, AFindThatWaitsIsStillToldBeforeItsMedal) {
  Click(EXTRAS[2], 1);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  Click(EXTRAS[1], 0.1);
  std::vector<std::string> order;
  std::optional<double> told_after;
  for (int tick = 1; tick <= 200; ++tick) {
    Wait(0.1);
    for (const char* banner : {"obj_int_button_collectibles", "obj_int_achievements"}) {
      if (Sees(banner) && std::ranges::find(order, banner) == order.end()) order.emplace_back(banner);
    }
    if (!told_after && Sees("obj_int_button_collectibles")) told_after = 0.1 * tick;
  }
  EXPECT_THAT(order, testing::ElementsAre("obj_int_button_collectibles", "obj_int_achievements"));
  ASSERT_TRUE(told_after);
  EXPECT_LT(*told_after, 2);
}

// A keepsake's banner sent off at once by a changeling caught right after it makes way, so that the
// changeling is told within a second, never beside it; the name it could not stay to show is said in the
// black bar. Up long enough to be read, it leaves without a word.
TEST_F(CollectionsTest, AKeepsakeHurriedByAChangelingLeavesItsNameToBeSaid) {
  level().tutorial.TutorialSetShown(TutorialPage::COLLECTIBLES);
  Click(EXTRAS[1], 0.05);
  Click(EXTRAS[2], 0.05);
  std::optional<double> counted_at;
  for (int tick = 1; tick <= 60; ++tick) {
    Wait(0.05);
    if (!counted_at && Sees("obj_int_button_morph")) counted_at = 0.05 * tick;
    EXPECT_FALSE(Sees("obj_int_button_morph") && Sees("obj_int_button_collectibles")) << 0.05 * tick << " s";
  }
  ASSERT_TRUE(counted_at);
  EXPECT_LT(*counted_at, 1);
  EXPECT_EQ(level().interface.ShownRemark(), "bbt_collectible_named");
  EXPECT_THAT(Find("txt_int_blackbartext").ShownText(), testing::StartsWith("Aries!"));
}

// A medal's banner that a later find sends off comes in again after it only if it was not up long enough to
// be read; read, or seen whole at rest for a moment, it is not told twice.
TEST_F(CollectionsTest, AMedalSentOffForAFindComesBackOnlyIfUnread) {
  constexpr char MEDAL[] = "obj_int_achievements";
  constexpr char NAME[] = "txt_int_achievements_achiev_name";
  for (const double up : {0.2, 1.2, 2.0}) {
    SCOPED_TRACE(up);
    Begin();
    Click(EXTRAS[1], 0.1);
    for (int tick = 0; tick < 300 && !Sees(MEDAL); ++tick) Wait(0.1);
    ASSERT_TRUE(Sees(MEDAL));
    const std::string medal = Find(NAME).ShownText();
    Wait(up);
    Click(EXTRAS[2], 0.1);
    int showings = 1;
    for (int tick = 0, up_now = 1; tick < 150; ++tick) {
      Wait(0.1);
      const bool now = Sees(MEDAL) && Find(NAME).ShownText() == medal;
      showings += now && !std::exchange(up_now, now);
      up_now = now;
    }
    EXPECT_EQ(showings, up < 1 ? 2 : 1) << medal;
  }
}

TEST_F(CollectionsTest, TheStandardEditionHidesThemAndGivesNoAchievement) {
  Begin(false);
  for (const char* extra : EXTRAS) EXPECT_FALSE(Sees(extra) || CanPress(extra)) << extra;
  level().achievements.CountGetCollect();
  EXPECT_FALSE(level().achievements.IsDone("get_collect_1"));
}

TEST_F(CollectionsTest, AMorphingObjectKeepsChangingItsLook) {
  int changes = 0;
  for (int tick = 0, shown = 1; tick < 80; ++tick) {
    Wait(0.25);
    changes += std::exchange(shown, Sees(EXTRAS[2])) != shown;
  }
  EXPECT_GE(changes, 4);
}

TEST_F(CollectionsTest, TheCoinBannerOpensItsRoomWithoutSavingIt) {
  Click("spr_grove_coin");
  Wait(1);
  Click("obj_int_button_collectibles2_button");
  EXPECT_EQ(level().room_switcher.GetCurrent(), "rm_collectibles2");
  EXPECT_EQ(level().room_switcher.GetCurrentRoom(), "rm_grove");
}

// The banner comes to rest where the player's next press may already be on its way: until it has been up a
// moment it takes no press, which reaches what lies beneath it, and the player stays in the room.
TEST_F(CollectionsTest, APressAsTheCoinBannerArrivesReachesWhatLiesBeneath) {
  Click("spr_grove_coin", 0.7);
  ASSERT_TRUE(Sees(COIN_BANNER));
  EXPECT_FALSE(CanPress("obj_int_button_collectibles2_button"));
  Wait(1);
  EXPECT_TRUE(CanPress("obj_int_button_collectibles2_button"));
  EXPECT_EQ(level().room_switcher.GetCurrent(), "rm_grove");
}

// A close-up that opens from beside a banner at rest, and whose close button rests clear of it, leaves the
// banner where it is: the button passing under it on the zoom's way does not move it.
TEST_F(CollectionsTest, ABannerKeepsItsPlaceAsACloseUpClearOfItZoomsIn) {
  Click("spr_grove_coin", 2);
  ASSERT_TRUE(Sees(COIN_BANNER));
  const double rest = Find(COIN_BANNER)->pos.y;
  const Rect banner = *Find("spr_int_button_collectibles2_back").ScreenBounds();
  level().scene.Create(Kind::GROUP, "zz_test", "rm_grove").SetSize(Vec2{600, 440});
  driver().Move({banner.x + banner.w / 2, banner.y + banner.h / 2});
  level().zoom_zones.GotoSubRoom("zz_test");
  Wait(1);
  ASSERT_EQ(level().zoom_zones.GetCurrentSubRoom(), "zz_test");
  const auto button = Find("obj_int_frame_subroom_button_zz_test").ScreenBounds();
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->x < banner.x + banner.w && banner.x < button->x + button->w &&
               button->y < banner.y + banner.h && banner.y < button->y + button->h);
  EXPECT_DOUBLE_EQ(Find(COIN_BANNER)->pos.y, rest);
}

// One that has been read at rest goes as the player opens a close-up, rather than standing beside it; one
// that is only just in stays to be read.
TEST_F(CollectionsTest, ABannerReadAtRestLeavesWhenACloseUpOpens) {
  struct Find {
    const char* extra;
    const char* banner;
    double read;
  };
  for (const Find& find : {Find{EXTRAS[2], "obj_int_button_morph", 0.2}, Find{EXTRAS[0], COIN_BANNER, 2.0}}) {
    SCOPED_TRACE(find.banner);
    Click(find.extra, 0.6 + find.read);
    ASSERT_TRUE(Sees(find.banner));
    level().scene.Create(Kind::GROUP, "zz_test", "rm_grove").SetSize(Vec2{300, 200});
    level().zoom_zones.GotoSubRoom("zz_test");
    Wait(0.5);
    EXPECT_EQ(Sees(find.banner), find.read < 1);
    level().zoom_zones.CloseSubRoom();
    Wait(15);
  }
}

// An item's close-up whose close button would lie under a medal's banner at rest sends it off, rather than
// moving it below the button, where it read as one that would not go.
TEST_F(CollectionsTest, AMedalLeavesWhenACloseUpOpensWithItsCloseButtonUnderIt) {
  constexpr char MEDAL[] = "obj_int_achievements";
  Click(EXTRAS[1], 0.1);
  for (int tick = 0; tick < 300 && !Sees(MEDAL); ++tick) Wait(0.1);
  Wait(1);
  ASSERT_TRUE(Sees(MEDAL));
  const double rest = Find(MEDAL)->pos.y;
  const Rect medal = *Find("spr_int_achievements_back").ScreenBounds();
  level().scene.Create(Kind::GROUP, "deploy_inv_test", "rm_grove");
  level().close_ups.ShowDeployInv("inv_test");
  Wait(1);
  const Rect button = *Find("spr_int_deploy_inv_close").ScreenBounds();
  ASSERT_TRUE(button.x < medal.x + medal.w && medal.x < button.x + button.w && button.y < medal.y + medal.h &&
              medal.y < button.y + button.h);
  EXPECT_FALSE(Sees(MEDAL));
  EXPECT_DOUBLE_EQ(Find(MEDAL)->pos.y, rest);
}

// So does a puzzle, whose board it would lie over, for good; a find made in the puzzle is still told.
TEST_F(CollectionsTest, ABannerThatIsUpLeavesWhenAPuzzleOpens) {
  Click(EXTRAS[2], 1);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  level().interface.ShowPuzzleButtons(true);
  Wait(1);
  EXPECT_FALSE(Sees("obj_int_button_morph"));
  Click("spr_grove_coin", 1);
  EXPECT_TRUE(Sees(COIN_BANNER));
  level().interface.ShowPuzzleButtons(false);
  Wait(5);
  EXPECT_FALSE(Sees("obj_int_button_morph"));
}

// A talk that begins while a banner is up sends it off, rather than leaving it over the speaker.
TEST_F(CollectionsTest, ABannerThatIsUpLeavesWhenATalkBegins) {
  Click(EXTRAS[2], 1);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  level().dialogue.DialogCharacterStart(
      "talk", {{.character = "granny", .only_one = true}}, [] {}, "spr_grove_figure");
  Wait(1);
  EXPECT_FALSE(Sees("obj_int_button_morph"));
}

// One that had been read before the talk began does not come back once it is over.
TEST_F(CollectionsTest, ABannerReadBeforeATalkStaysAwayAfterIt) {
  Click(EXTRAS[2], 3);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  bool ended = false;
  level().dialogue.DialogCharacterStart(
      "talk", {{.character = "granny", .only_one = true}}, [&ended] { ended = true; }, "spr_grove_figure");
  Wait(1);
  EXPECT_FALSE(Sees("obj_int_button_morph"));
  for (int look = 0; look < 100 && !ended; ++look) {
    if (CanPress("obj_int_dialog_character")) Click("obj_int_dialog_character", 0.5);
    Wait(0.1);
  }
  ASSERT_TRUE(ended);
  for (int look = 0; look < 30; ++look) {
    Wait(0.1);
    EXPECT_FALSE(Sees("obj_int_button_morph"));
  }
}

// A count or a medal seen at rest, though only for a moment, does not come back after a talk that sent it
// off: the count would stand over the room the talk gives back, and the medal read as won twice. One sent off
// as it still came in is told again.
TEST_F(CollectionsTest, ABannerSeenAtRestBeforeATalkStaysAwayAfterIt) {
  constexpr char MEDAL[] = "obj_int_achievements";
  constexpr char COUNT[] = "obj_int_button_morph";
  constexpr double COMING_IN = 0.6;  // a banner's fade in
  const struct {
    const char* banner;
    double at_rest;  // before the talk
    bool again;
  } cases[] = {{COUNT, 0.2, false}, {MEDAL, 0.6, false}, {COUNT, -0.3, true}, {MEDAL, -0.3, true}};
  for (const auto& [banner, at_rest, again] : cases) {
    SCOPED_TRACE(testing::Message() << banner << " " << at_rest);
    Begin();
    if (banner == COUNT) {
      Click(EXTRAS[2], 0);
    } else {
      level().interface.AnnounceAchievement("", "str_achievements_name_not_skip_mg_2");
    }
    for (int tick = 0; tick < 300 && !Sees(banner); ++tick) Wait(0.1);
    ASSERT_TRUE(Sees(banner));
    Wait(COMING_IN + at_rest);
    bool ended = false;
    level().dialogue.DialogCharacterStart(
        "talk", {{.character = "granny", .only_one = true}}, [&ended] { ended = true; }, "spr_grove_figure");
    for (int look = 0; look < 100 && !ended; ++look) {
      if (CanPress("obj_int_dialog_character")) Click("obj_int_dialog_character", 0.5);
      Wait(0.1);
    }
    ASSERT_TRUE(ended);
    bool back = false;
    for (int look = 0; look < 30; ++look) {
      Wait(0.1);
      back = back || Sees(banner);
    }
    EXPECT_EQ(back, again);
  }
}

// So does a task's card, beside which it read as a second card stacked on the first; and one told while a
// card is up waits for it, and comes in once the card is answered. The count seen at rest before the card
// stays away.
TEST_F(CollectionsTest, ABannerMakesWayForATasksCard) {
  constexpr char CARD[] = "obj_int_dialog_task";
  Click(EXTRAS[2], 1);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  Click("spr_grove_coin", 0);  // on its way to be told as the card comes
  level().interface.DialogTaskShow("task_grove", TaskState::NEW_TASK);
  Wait(1);
  ASSERT_TRUE(Sees(CARD));
  EXPECT_FALSE(Sees("obj_int_button_morph")) << "up as the card came";
  for (int look = 0; look < 40; ++look) {
    Wait(0.1);
    EXPECT_FALSE(Sees(COIN_BANNER)) << "told while the card is up";
  }
  Click(CARD, 1);
  bool morph = false;
  bool coin = false;
  for (int look = 0; look < 80; ++look) {
    Wait(0.1);
    morph = morph || Sees("obj_int_button_morph");
    coin = coin || Sees(COIN_BANNER);
  }
  EXPECT_FALSE(Sees(CARD));
  EXPECT_TRUE(coin);
  EXPECT_FALSE(morph);
}

// But a count sent off unread by a card that led elsewhere, as a room opened under it, stays away once the
// card is answered: it would come in over the next room, and its count is told with the next find.
TEST_F(CollectionsTest, ACountHeldByACardThatLedElsewhereStaysAway) {
  constexpr char CARD[] = "obj_int_dialog_task";
  Click(EXTRAS[2], 0.5);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  level().interface.DialogTaskShow("task_grove", TaskState::NEW_TASK);
  Wait(1);
  ASSERT_TRUE(Sees(CARD));
  level().room_switcher.GotoRoom("rm_hall");
  Wait(2);
  Click(CARD, 0.1);
  ExpectNoMorphBanner("told in the hall");
}

// One that had rested in sight long enough to be read does not come in again after the card, where it would
// tell of a find in another room, over what the card led to.
TEST_F(CollectionsTest, ABannerReadBeforeACardDoesNotComeBackAfterIt) {
  constexpr char CARD[] = "obj_int_dialog_task";
  Click(EXTRAS[2], 2.2);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  level().interface.DialogTaskShow("task_grove", TaskState::NEW_TASK);
  Wait(5);
  ASSERT_TRUE(Sees(CARD));
  Click(CARD, 1);
  ASSERT_FALSE(Sees(CARD));
  ExpectNoMorphBanner("told again");
}

// Nor does one read in a room follow the player into the next; one told just before the way out does.
TEST_F(CollectionsTest, ABannerReadInARoomStaysBehindWhenThePlayerLeaves) {
  Click(EXTRAS[2], 2.2);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  level().room_switcher.GotoRoom("rm_hall");
  Wait(1);
  EXPECT_FALSE(Sees("obj_int_button_morph")) << "read in the grove";

  GoTo("rm_grove");
  Wait(3);
  Click("spr_grove_coin", 0.8);
  ASSERT_TRUE(Sees(COIN_BANNER));
  level().room_switcher.GotoRoom("rm_hall");
  Wait(1);
  EXPECT_TRUE(Sees(COIN_BANNER)) << "told on the way out";
}

// A changeling's count read at rest in a room makes way at the next press there, rather than standing on over
// what the player turns back to; one only just in stays to be read, whatever is pressed meanwhile.
TEST_F(CollectionsTest, ACountReadInARoomLeavesAtTheNextPress) {
  constexpr char BANNER[] = "obj_int_button_morph";
  const auto press_elsewhere = [&] {
    driver().Press({512, 120});
    driver().Release({512, 120});
    Wait(0.4);
  };
  Click(EXTRAS[2], 0.9);
  ASSERT_TRUE(Sees(BANNER));
  press_elsewhere();
  EXPECT_TRUE(Sees(BANNER)) << "sent off before it could be read";
  Wait(0.5);
  ASSERT_TRUE(Sees(BANNER));
  press_elsewhere();
  EXPECT_FALSE(Sees(BANNER)) << "read, and still over the room";
}

// The first coin, found in a close-up, leaves its tip for later so as not to cover the close-up; once the
// close-up has closed, its banner comes in again with the tip, rather than the tip waiting for a coin found
// in a room.
TEST_F(CollectionsTest, ACoinsTipLeftInACloseUpIsToldOnceItCloses) {
  level().profile.SetGameMode(GameMode::CASUAL);
  level().tutorial.TutorialSetShown(TutorialPage::COLLECTIBLES);
  level().scene.Create(Kind::GROUP, "zz_test", "rm_grove").SetSize(Vec2{200, 150});
  level().zoom_zones.GotoSubRoom("zz_test");
  Wait(1);
  ASSERT_TRUE(level().zoom_zones.IsInSubRoom());
  level().collections.GetCollect2(1, "spr_grove_coin");
  Wait(2);
  EXPECT_TRUE(Sees(COIN_BANNER));
  EXPECT_FALSE(Sees("txt_int_tutorial"));
  level().zoom_zones.CloseSubRoom();
  EXPECT_TRUE(TipComes());
  Look("coin_tip_after_close_up");
}

// Nor does it come up once the player has pressed on in the room as the count came back with it: it waits for
// the next coin found in a room.
TEST_F(CollectionsTest, ACoinsTipKeptInACloseUpWaitsOnceThePlayerPressesOn) {
  FindTheFirstCoinInACloseUp();
  level().zoom_zones.CloseSubRoom();
  for (int look = 0; look < 40 && !Sees(COIN_BANNER); ++look) Wait(0.05);
  ASSERT_TRUE(Sees(COIN_BANNER)) << "back with its tip";
  driver().Press({100, 420});
  driver().Release({100, 420});
  for (int look = 0; look < 40; ++look) {
    Wait(0.1);
    ASSERT_FALSE(Sees("txt_int_tutorial")) << "over what was pressed, after " << look;
  }
  level().interface.AnnounceCount(BannerUse::COIN, 2);
  EXPECT_TRUE(TipComes());
}

// But one that cannot come back with it at once, as another banner is up, and whose player has meanwhile
// opened another close-up, stays away: there its count would seem to be of a coin not yet found. The tip
// comes with the next coin found in a room.
TEST_F(CollectionsTest, ACoinsTipKeptForAnotherCloseUpWaitsForTheNextCoin) {
  FindTheFirstCoinInACloseUp({"zz_next"});
  level().zoom_zones.CloseSubRoom();
  // A changeling caught as it closes is told first.
  level().interface.AnnounceCount(BannerUse::MORPH, 2);
  Wait(0.6);
  ASSERT_TRUE(Sees("obj_int_button_morph"));
  level().zoom_zones.GotoSubRoom("zz_next");
  for (int look = 0; look < 80; ++look) {
    Wait(0.1);
    ASSERT_FALSE(Sees("txt_int_tutorial") || Sees(COIN_BANNER)) << "over the next close-up after " << look;
  }
  level().zoom_zones.CloseSubRoom();
  Wait(1);
  level().interface.AnnounceCount(BannerUse::COIN, 2);
  EXPECT_TRUE(TipComes());
}

TEST_F(CollectionsTest, ABannerWaitsForThePointerToLeaveAndForItsTutorialPage) {
  Click("spr_grove_collect_item", 2);  // at rest, and taking presses
  driver().Move(driver().Point("obj_int_button_collectibles_button").value());
  Wait(6);
  EXPECT_TRUE(Sees("obj_int_button_collectibles"));

  // The first banner leaves meanwhile, and must not take the second one's page with it.
  level().tutorial.TutorialSetShown(TutorialPage::COLLECTIBLES);
  level().profile.SetGameMode(GameMode::CASUAL);
  Click("spr_grove_coin", 10);
  Look("banner_tutorial");
  EXPECT_TRUE(Sees(COIN_BANNER));
  EXPECT_TRUE(Sees("txt_int_tutorial"));
  level().engine.bus.Send(EventTutorialClick{TutorialButton::YES});
  Wait(5);
  EXPECT_FALSE(Sees(COIN_BANNER));
  EXPECT_FALSE(Sees("obj_int_button_collectibles"));
}

}  // namespace
}  // namespace game
