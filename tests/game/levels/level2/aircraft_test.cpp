// The airship's deck, played by pointer from saved games.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/format.h"
#include "game/levels/level2/chapter2.h"
#include "support/player.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class DeckPlayer : public play::RoomPlayer {
 public:
  explicit DeckPlayer(const std::vector<std::string>& done, int width = engine::WIDE_WIDTH)
      : RoomPlayer("aircraft", done, width) {}
};

// Everything the deck gives from the first visit, in both widths: the gates and the balloon must be in reach
// in each.
TEST(Aircraft, TheBalloonPassesTheCargoAndTheHatchGiveUpTheirFindsAndTheHoldOpens) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    DeckPlayer deck({"opn_aircraft"}, width);
    deck.LookAt("opening");
    deck.LookAt("helm", "zz_helm");
    deck.LookAt("cargo", "zz_cargo");
    deck.LookAt("hatch", "zz_hatchtohold");

    deck.Do({"see_balloon"});
    EXPECT_FALSE(deck.Exists("obj_aircraft_clk_balloon"));
    deck.Do({"get_statuefragment1", "clk_hoisthandle", "get_boatswainsing"});
    EXPECT_TRUE(deck.CanPress("obj_cargo_use_hoisthandle"));
    deck.CloseZones();
    deck.LookAt("after-cargo", "zz_cargo");
    play::Collect(deck, "spr_hatchtohold_collect");
    deck.CloseZones();

    // The sign hooks the hatch open; the brush and the fragment on its lid come along.
    deck.Do({"use_boatswainsing"});
    EXPECT_TRUE(deck.Done("get_paintbrush"));
    EXPECT_TRUE(deck.Done("get_statuefragment2"));
    EXPECT_THAT(deck.Inventory(), Contains("inv_paintbrush"));
    EXPECT_THAT(deck.Inventory(), Contains("inv_statuefragment2"));
    EXPECT_THAT(deck.Zones(), IsEmpty());
    EXPECT_TRUE(deck.CanPress("gho_aircraft_holdroom"));
    EXPECT_FALSE(deck.Exists("gzz_aircraft_hatchtohold"));
    deck.LookAt("hold-open");

    deck.Restart();
    EXPECT_TRUE(deck.CanPress("gho_aircraft_holdroom"));
    EXPECT_FALSE(deck.Exists("spr_aircraft_handle"));
    EXPECT_THAT(deck.Inventory(), Contains("inv_statuefragment2").Times(1));
    EXPECT_THAT(deck.Misses(), IsEmpty());
  }
}

TEST(Aircraft, TheSignTakesOnlyWhatStillLiesOnTheHatch) {
  DeckPlayer deck({"get_paintbrush", "get_boatswainsing"});
  deck.Do({"use_boatswainsing"});
  EXPECT_TRUE(deck.Done("get_statuefragment2"));
  EXPECT_THAT(deck.Inventory(), Contains("inv_paintbrush").Times(1));
  EXPECT_THAT(deck.Inventory(), Contains("inv_statuefragment2").Times(1));
  // The coin on the lid went down with it, and she says that she gathered what lay there.
  EXPECT_FALSE(deck.Exists("spr_aircraft_collect_zz"));
  EXPECT_TRUE(deck.Done("get_collect2_obj_9"));
  EXPECT_EQ(deck.Remark(), "bbt_hatchtohold_along");
}

// With the lid bare, the hatch only opens, and says so.
TEST(Aircraft, TheBareHatchOnlyOpens) {
  DeckPlayer deck({"get_paintbrush", "get_statuefragment2", "get_boatswainsing"});
  play::OpenZone(deck, "zz_hatchtohold");
  play::Collect(deck, "spr_hatchtohold_collect");
  deck.CloseZones();
  deck.Do({"use_boatswainsing"});
  EXPECT_EQ(deck.Remark(), "bbt_use_boatswainsing_done");
}

TEST(Aircraft, TheBalloonSkippedFallsSilentAndEndsOnce) {
  DeckPlayer deck({"opn_aircraft"});
  deck.Click("obj_aircraft_clk_balloon");
  deck.Wait(2);
  deck.LookAt("balloon");
  deck.Click("obj_int_dialog_video_skip");
  deck.Wait(1);
  EXPECT_TRUE(deck.Done("see_balloon"));
  EXPECT_THAT(deck.Drive().Audio().stopped, Contains(testing::EndsWith("aud_aircraft_airballoon")));
  EXPECT_TRUE(deck.Sees("int_inventory"));
  EXPECT_EQ(deck.Remark(), "bbt_phrase_after_balloon");
  EXPECT_EQ(deck.Drive().Audio().TimesPlayed("aud_tention2_mus"), 1);

  deck.Click("obj_int_blackbartext_transpanent");
  deck.Wait(20);  // a second ending would bring the remark back
  EXPECT_FALSE(deck.CanPress("obj_int_blackbartext_transpanent"));
  EXPECT_FALSE(deck.Sees("anm_aircraft_balloon"));
  deck.Restart();
  EXPECT_FALSE(deck.Exists("obj_aircraft_clk_balloon"));
}

TEST(Aircraft, TheFragmentUnderTheBrushWaitsAndTheShutHatchShakes) {
  DeckPlayer deck({"opn_aircraft"});
  play::OpenZone(deck, "zz_hatchtohold");
  EXPECT_FALSE(deck.CanPress("spr_hatchtohold_statuefragment2"));
  deck.Click("obj_hatchtohold_use_boatswainsing");
  EXPECT_EQ(deck.Remark(), "bbt_hatchtohold_use_boatswainsing");
  // What lies about the hatch says what it is, and that it is no hook.
  for (const char* thing : {"bucket", "pin", "coil"}) {
    deck.Click(engine::Format("obj_hatchtohold_{}", thing));
    EXPECT_EQ(deck.Remark(), engine::Format("bbt_hatchtohold_{}", thing));
    deck.Click("obj_int_blackbartext_transpanent");
    ASSERT_TRUE(deck.Await([&deck] { return play::Shown(deck).empty(); }, 10));
  }
  deck.Do({"get_paintbrush"});
  EXPECT_TRUE(deck.CanPress("spr_hatchtohold_statuefragment2"));
}

TEST(Aircraft, TheNewHandleWaitsForTheOldAndTheCargoEmptiesInEitherOrder) {
  {
    DeckPlayer deck({"get_hoisthandle"});
    play::ShowItem(deck, "inv_hoisthandle");
    deck.Drag("inv_hoisthandle", "gzz_aircraft_cargo");
    deck.Settle();
    EXPECT_THAT(deck.Zones(), IsEmpty());
    EXPECT_THAT(deck.Inventory(), Contains("inv_hoisthandle"));
    // On the broken handle itself it says that the old one must come off first.
    play::OpenZone(deck, "zz_cargo");
    deck.Drag("inv_hoisthandle", "obj_cargo_clk_hoisthandle");
    deck.Settle();
    EXPECT_EQ(deck.Remark(), "bbt_cargo_handle_broken");
    EXPECT_THAT(deck.Inventory(), Contains("inv_hoisthandle"));
    EXPECT_FALSE(deck.Done("clk_hoisthandle"));
    // On the drum at the winch's left it says where on the crane a handle goes, not that none does.
    EXPECT_EQ(play::AnswerToDrop(deck, "inv_hoisthandle", deck.Center("zz_cargo") + engine::Vec2{160, 40}),
              "bbt_cargo_refuse_hoisthandle");
    EXPECT_THAT(deck.Inventory(), Contains("inv_hoisthandle"));
  }
  using Order = std::pair<const char*, const char*>;
  for (const auto& [first, second] :
       {Order{"get_boatswainsing", "get_planks"}, {"get_planks", "get_boatswainsing"}}) {
    DeckPlayer deck({"get_hoisthandle", "clk_hoisthandle"});
    if (std::string(first) == "get_planks") {
      deck.Do({"use_hoisthandle"});
      deck.LookAt("planks-lowered");
    }
    deck.Do({first});
    EXPECT_THAT(deck.Zones(), ElementsAre("zz_cargo")) << first;
    if (std::string(second) == "get_planks") deck.Do({"use_hoisthandle"});
    deck.Do({second});
    EXPECT_THAT(deck.Zones(), IsEmpty()) << second;
    EXPECT_FALSE(deck.Exists("gzz_aircraft_cargo")) << second;
    deck.Restart();
    EXPECT_FALSE(deck.Exists("gzz_aircraft_cargo")) << second;
    EXPECT_THAT(deck.Inventory(), Contains("inv_planks").Times(1));
  }
}

// Key then chart, and chart then key: the first leaves its mark through a reload, the second sets sail.
TEST(Aircraft, TheHelmFreesTheShipInEitherOrder) {
  using Order = std::pair<const char*, const char*>;
  for (const auto& [first, second] : {Order{"use_keytohelm", "use_map"}, {"use_map", "use_keytohelm"}}) {
    DeckPlayer deck({"get_statuefragment1", "get_keytohelm", "get_map"});
    deck.Do({first});
    EXPECT_EQ(deck.Room(), "rm_aircraft") << first;
    // The first says what it did and what the helm still wants.
    deck.Settle();
    EXPECT_EQ(Shown(deck), first == std::string("use_map") ? "bbt_helm_chart_laid" : "bbt_helm_unchained");
    deck.Restart();
    EXPECT_TRUE(deck.Exists("gzz_aircraft_helm")) << first;
    EXPECT_FALSE(deck.CanPress("gmg_aircraft_superflight")) << first;
    deck.LookAt(std::string("helm-after-") + first, "zz_helm");

    // She says that the ship lifts before the flight begins.
    const std::string item = std::string(second).substr(4);
    OpenZone(deck, "zz_helm");
    ShowItem(deck, "inv_" + item);
    deck.Drag("inv_" + item, "obj_helm_use_" + item);
    deck.Wait(1.5);
    EXPECT_EQ(deck.Room(), "rm_aircraft") << second;
    EXPECT_EQ(Shown(deck), "bbt_helm_freed") << second;
    // The keyhole's print is not left under the wheel once its padlock has fallen.
    EXPECT_FALSE(deck.Sees("obj_helm_use_keytohelm")) << second;
    deck.Settle();
    EXPECT_EQ(deck.Room(), "mg_superflight") << second;
    // The balloon, let pass unwatched, has drifted off with the lift: nothing waits over the deck after it.
    EXPECT_TRUE(deck.Done("see_balloon")) << second;
    EXPECT_THAT(deck.Misses(), IsEmpty());

    DeckPlayer after({first, second});
    EXPECT_FALSE(after.Exists("gzz_aircraft_helm")) << second;
    EXPECT_TRUE(after.CanPress("gmg_aircraft_superflight")) << second;
    EXPECT_FALSE(after.Exists("spr_aircraft_chains")) << second;
    after.LookAt("free");
  }
}

// Moored, the deck lies under the isles' night; landed, come back to from the map, it stands in the sunny
// meadow where the ship came down, with no snow, moonlight or lit lamps of the night left over it.
TEST(Aircraft, TheLandedDeckIsSeenByDay) {
  DeckPlayer moored({"use_keytohelm", "use_map"});
  EXPECT_FALSE(moored.Sees("spr_aircraft_day"));
  EXPECT_TRUE(moored.Exists("obj_aircraft_night"));
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    DeckPlayer landed({"win_superflight"}, width);
    EXPECT_EQ(landed.Room(), "rm_aircraft");
    EXPECT_TRUE(landed.Sees("spr_aircraft_day")) << width;
    EXPECT_FALSE(landed.Exists("obj_aircraft_night")) << width;
    landed.LookAt(engine::Format("landed-{}", width));
  }
}

// The mast, the rail's lanterns and its pails answer a press, by night and by day.
TEST(Aircraft, TheMastTheLanternsAndThePailsSayWhatTheyAre) {
  for (const auto& done :
       {std::vector<std::string>{"see_balloon"}, std::vector<std::string>{"win_superflight"}}) {
    DeckPlayer deck(done);
    deck.Settle();
    for (const auto& [at, said] :
         {std::pair{Vec2{527, 120}, "bbt_aircraft_mast"}, std::pair{Vec2{539, 252}, "bbt_aircraft_mast"},
          std::pair{Vec2{60, 364}, "bbt_aircraft_lantern"}, std::pair{Vec2{960, 364}, "bbt_aircraft_lantern"},
          std::pair{Vec2{349, 420}, "bbt_aircraft_pail"}, std::pair{Vec2{-131, 420}, "bbt_aircraft_pail"}}) {
      EXPECT_EQ(play::Answer(deck, [&] { deck.ClickAt(at); }), said) << at.x << " " << at.y << " " << done[0];
    }
  }
}

TEST(Aircraft, TheChainedHelmAsksForItsKey) {
  DeckPlayer deck({"opn_aircraft"});
  play::OpenZone(deck, "zz_helm");
  deck.Click("obj_helm_use_keytohelm");
  EXPECT_EQ(deck.Remark(), "bbt_helm_use_keytohelm");
}

}  // namespace
}  // namespace game
