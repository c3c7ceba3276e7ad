#include "game/rules/tutorial.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_inventory.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/rules/sandbox.h"
#include "game/rules/tutorial_pages.h"
#include "game/services/locks.h"

namespace game {
namespace {

using enum TutorialPage;

constexpr char YES[] = "obj_int_tutorial_buttons_left";
constexpr char NO[] = "obj_int_tutorial_buttons_mid";
constexpr char SKIP_ALL[] = "obj_int_tutorial_buttons_right";
constexpr double BLACK_BAR_BOTTOM = 70;
constexpr Vec2 BESIDE_THE_BOX{900, 500};

class Newcomer : public Sandbox {
 public:
  explicit Newcomer(GameMode mode = GameMode::CASUAL, Value record = {}) : Sandbox({.mode = mode}) {
    Modules().profile.Table()["see_tutorial"] = record;
    Modules().tutorial.TutorialSetParams();
  }

  // The story asks for a page. Gives the text that is then on show.
  std::string Meet(TutorialPage page) {
    Modules().tutorial.TutorialShow(page);
    return Page();
  }
  std::string Answer(const std::string& button) {
    Click(button);
    return Page();
  }
  std::string Page() {
    Wait(1.2);
    return Sees("txt_int_tutorial") ? (*this)["txt_int_tutorial"]->lettering->text : "";
  }
};

TEST(Tutorial, TheFirstPageInsistsOnAnAnswerAndEachPageShowsOnce) {
  Newcomer player;
  EXPECT_EQ(player.Meet(WELCOME), "str_tutorial_page_1");
  player.ClickAt(BESIDE_THE_BOX);
  EXPECT_EQ(player.Page(), "str_tutorial_page_1");
  EXPECT_FALSE(player.CanPress("spr_apple"));

  EXPECT_EQ(player.Answer(YES), "str_tutorial_page_2");
  EXPECT_TRUE(player.Sees("spr_int_tutorial_arrow_1"));
  player.ClickAt(player.Center("txt_int_tutorial"));
  EXPECT_EQ(player.Page(), "str_tutorial_page_2");
  player.ClickAt(BESIDE_THE_BOX);
  EXPECT_EQ(player.Page(), "");
  EXPECT_FALSE(player.Exists("spr_int_tutorial_arrow_1"));
  EXPECT_TRUE(player.CanPress("spr_apple"));

  player.Restart();
  EXPECT_EQ(player.Meet(PICK_UP), "");
  EXPECT_EQ(player.Meet(MAP), "str_tutorial_page_22");
  EXPECT_EQ(player.Answer(YES), "str_tutorial_page_3");
  EXPECT_TRUE(player.Sees("spr_int_tutorial_arrow_1"));
}

TEST(Tutorial, NoKeepsOnlyTheEssentialPagesAndSkipAllNone) {
  Newcomer player;
  player.Meet(WELCOME);
  EXPECT_EQ(player.Answer(NO), "");
  EXPECT_EQ(player.Meet(HO_GATE), "");
  EXPECT_EQ(player.Meet(PET), "str_tutorial_page_18");
  EXPECT_FALSE(player.CanPress(NO));
  EXPECT_EQ(player.Answer(SKIP_ALL), "");
  EXPECT_EQ(player.Meet(TWO_SIDED_ZONE), "");
}

TEST(Tutorial, APageAskedForInAHarderModeStaysUnseen) {
  Newcomer player(GameMode::ADVANCED);
  EXPECT_EQ(player.Meet(HO_GATE), "");
  player.Modules().profile.SetGameMode(GameMode::CASUAL);
  EXPECT_EQ(player.Meet(HO_GATE), "str_tutorial_page_7");
}

TEST(Tutorial, OfTwoPagesAtOnceTheSecondStaysAndOpensTheInventory) {
  Newcomer player;
  player.Modules().interface.InventoryAutoHideSet(true);
  player.Modules().interface.InventoryClose();
  player.Wait(2);
  const auto& bar = *player.Modules().interface.Find<Inventory>();
  ASSERT_FALSE(bar.IsOpen());

  player.Modules().tutorial.TutorialShow(ZOOM_ZONE);
  EXPECT_EQ(player.Meet(COMPOSITE_ITEM), "str_tutorial_page_5");
  EXPECT_EQ(player["spr_int_tutorial_arrow_1"].Parent(), "inv_torch");
  EXPECT_TRUE(bar.IsOpen());
  EXPECT_EQ(player.Answer(YES), "");
  EXPECT_FALSE(bar.IsOpen());
}

// A page takes a press from the moment it shows: "Got it" pressed as the page comes in answers it, and the
// next page follows; a press off a page that is still coming in lets it go as it would once up.
TEST(Tutorial, APageIsAnsweredAsItComesIn) {
  Newcomer player;
  player.Modules().tutorial.TutorialSetShown(WELCOME);
  player.Modules().tutorial.TutorialShow(MAP);
  player.Wait(0.1);
  ASSERT_TRUE(player.Sees("txt_int_tutorial"));
  ASSERT_LT(player["int_tutorial_impl"]->alpha, 1);
  player.ClickAt(player.Center(YES));
  EXPECT_EQ(player.Page(), "str_tutorial_page_3");

  Newcomer other;
  other.Modules().tutorial.TutorialSetShown(PICK_UP);
  other.Modules().interface.TutorialShow("str_tutorial_page_12", false, BESIDE_THE_BOX, {});
  other.Wait(0.1);
  ASSERT_LT(other["int_tutorial_impl"]->alpha, 1);
  other.Click("spr_apple");
  EXPECT_EQ(other.Page(), "");
}

// A page that came up unasked goes at the press that takes an item from the bar, and the drag goes on: on its
// way out the page catches nothing, or the item would fall back into the bar at its release.
TEST(Tutorial, APageGoingAtADragCatchesNotItsRelease) {
  Newcomer player;
  player.Modules().tutorial.TutorialSetShown(PICK_UP);
  player.Modules().interface.TutorialShow("str_tutorial_page_12", false, BESIDE_THE_BOX, {});
  player.Wait(1);
  const Vec2 saw = player.Center("inv_saw");
  player.Drive().Move(saw);
  player.Drive().Press(saw);
  player.Drive().Move(player.Center("spr_apple"));
  player.Wait(0.1);
  EXPECT_TRUE(player["int_tutorial_impl"]->visible) << "gone already";
  EXPECT_FALSE(player.Modules().kernel.PointerOnOverlay()) << "the page on its way out is in the way";
  player.Drive().Release(player.Center("spr_apple"));
  EXPECT_EQ(player.Page(), "");
}

TEST(Tutorial, APageLeavesTheLockOfAStepAlone) {
  Newcomer game;
  game.Modules().locks.Lock(true);
  game.Meet(WELCOME);
  EXPECT_TRUE(game["obj_int_lock"]->input);
}

TEST(Tutorial, APageThatClosesAsItsWidgetFadesLeavesNoBlocker) {
  Newcomer player;
  player.Meet(HO_GATE);
  Interface& interface = player.Modules().interface;
  interface.TutorialHide();
  interface.ShowWidget(WidgetId::TUTORIAL, false, Interface::WIDGET_FADE_TIME);
  player.Wait(1);
  EXPECT_TRUE(player.CanPress("spr_apple"));
}

TEST(Tutorial, APageForcedOpenAndShutAtOnceLeavesNoLock) {
  Newcomer player;
  player.Modules().interface.TutorialShow("str_tutorial_page_7", true, engine::FIELD_CENTER, {}, true);
  player.Modules().interface.TutorialHide(true);
  EXPECT_EQ(player.Page(), "");
  EXPECT_TRUE(player.CanPress("spr_apple"));
}

// The griffin or an item in hand, a press on the page or its button is for the page alone; one on the bar
// still reaches the items there.
TEST(Tutorial, APressOnAPageDropsNothingOnWhatLiesBeneath) {
  Newcomer player;
  player.Modules().tutorial.TutorialSetShown(PICK_UP);  // the page that would follow the one shown here
  const auto on_overlay = [&](const std::string& object) {
    player.Drive().Move(player.Center(object));
    return player.Modules().kernel.PointerOnOverlay();
  };
  EXPECT_FALSE(on_overlay("spr_apple"));
  player.Modules().interface.TutorialShow("str_tutorial_page_12", false, player.Center("spr_apple"), {});
  player.Wait(1);
  for (const char* page : {YES, "grd_int_tutorial"}) EXPECT_TRUE(on_overlay(page)) << page;
  EXPECT_FALSE(on_overlay("inv_saw"));

  player.ClickAt(player.Center(YES));
  EXPECT_EQ(player.Page(), "");

  // The saw taken up by a click before a page comes, the page's button closes the page and the saw goes home,
  // dropped on nothing beneath.
  player.Click("inv_saw");
  ASSERT_EQ(player.Modules().engine.pointer.Dragged(), "inv_saw");
  player.Modules().interface.TutorialShow("str_tutorial_page_12", false, player.Center("spr_apple"), {});
  player.Wait(1);
  player.ClickAt(player.Center(YES));
  EXPECT_EQ(player.Modules().engine.pointer.Dragged(), "");
  EXPECT_EQ(player.Page(), "");
}

// A page that came up unasked goes at the next press off it, and that press still takes what it fell on, in
// the room or in the bar.
TEST(Tutorial, APressOffAPageStillReachesWhatItFellOn) {
  Newcomer player;
  player.Modules().tutorial.TutorialSetShown(PICK_UP);
  int apple_pressed = 0;
  player["spr_apple"].OnPress([&] { ++apple_pressed; });
  for (const char* thing : {"spr_apple", "inv_saw"}) {
    player.Modules().interface.TutorialShow("str_tutorial_page_12", false, BESIDE_THE_BOX, {});
    player.Wait(1);
    ASSERT_TRUE(player.Sees("txt_int_tutorial"));
    player.Click(thing);
    EXPECT_FALSE(player.Sees("grd_int_tutorial") && player.CanPress(YES)) << thing;
    player.Wait(1);
    EXPECT_FALSE(player.Sees("txt_int_tutorial")) << thing;
  }
  EXPECT_EQ(apple_pressed, 1);
  EXPECT_EQ(player.Modules().engine.pointer.Dragged(), "inv_saw");
}

TEST(Tutorial, EveryPageHasItsTextAndFitsTheScreenWhateverTheRecordHeld) {
  Newcomer player(GameMode::CASUAL,
                  *Value::FromJson(R"({"state": {"no": 7, "currentpage": 3, "pages": [1]}})"));
  for (const auto& record : TutorialPages("")) {
    const std::string text = Format("str_tutorial_page_{}", static_cast<int>(record.page));
    EXPECT_EQ(player.Meet(record.page), text);
    EXPECT_NE(player["txt_int_tutorial"].ShownText(), text);
    EXPECT_GE(player["grd_int_tutorial"].ScreenBounds()->y, BLACK_BAR_BOTTOM) << text;
    player.Look(text);
  }
}

}  // namespace
}  // namespace game
