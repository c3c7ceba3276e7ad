#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/format.h"
#include "engine/notices.h"
#include "game/levels/level3/halls.h"
#include "game/levels/level3/rune_board.h"
#include "support/moves.h"
#include "support/story.h"

namespace play::level3 {
namespace {

using engine::Format;
using game::level3::RuneBoard;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The eagle emblems lie free from the start, and leave their zones open; the rest of the room says what it
// lacks.
TEST(Treasury, TheEagleEmblemsAreTakenAndTheLocksSayWhatTheyWant) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer treasury("treasury", {"use_treasurysymbol"}, way);
    EXPECT_TRUE(treasury.Done("opn_treasury"));
    treasury.LookAt("start");
    for (const char* zone : {"zz_altar3", "zz_chest", "zz_grate"}) treasury.LookAt("start", zone);

    DoStep(treasury, "get_eagleemblem1");
    EXPECT_THAT(treasury.Zones(), ElementsAre("zz_altar3"));
    EXPECT_EQ(treasury.RemarkOn("obj_altar3_use_altaremblem2"), "bbt_altar3_hollow2");
    treasury.CloseZones();
    DoStep(treasury, "get_eagleemblem2");
    EXPECT_THAT(treasury.Zones(), ElementsAre("zz_chest"));
    EXPECT_EQ(treasury.RemarkOn("obj_chest_use_chestkey"), "bbt_chest_use_chestkey");
    treasury.CloseZones();
    OpenZone(treasury, "zz_grate");
    EXPECT_EQ(treasury.RemarkOn("spr_grate_door"), "bbt_grate_use_gratelever");
    treasury.CloseZones();
    EXPECT_FALSE(treasury.Exists("spr_treasury_altar_obj"));
    EXPECT_FALSE(treasury.Exists("spr_treasury_chest_obj"));
    EXPECT_THAT(treasury.Inventory(), testing::IsSupersetOf({"inv_eagleemblem1", "inv_eagleemblem2"}));
    EXPECT_THAT(treasury.Misses(), IsEmpty());
  }
}

// The lever in its socket and pulled, the grate rises after two seconds and the chain puzzle opens; its
// gate stays until the staff head has been taken.
TEST(Treasury, TheLeverLiftsTheGrateOntoTheChainPuzzle) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer treasury("treasury", {"get_gratelever"}, way);
    DoStep(treasury, "use_gratelever");
    EXPECT_FALSE(treasury.CanPress("spr_grate_door")) << "the lever is in: the grate no longer refuses";
    treasury.Look("treasury-grate-lever-set-" + std::string(way.Name()));
    treasury.Click("obj_grate_clk_gratelever");
    treasury.Wait(1.5);
    EXPECT_EQ(treasury.Room(), "rm_treasury");
    treasury.Settle();
    EXPECT_EQ(treasury.Room(), "mg_gratemg");
    EXPECT_TRUE(treasury.Done("clk_lever"));

    EXPECT_THAT(treasury.Misses(), IsEmpty());
  }
  // Back from the puzzle, its gate stands where the grate was, until the staff head is taken.
  for (const Way& way : WAYS) {
    HallPlayer treasury("treasury", {"clk_lever"}, way);
    EXPECT_FALSE(treasury.Exists("gzz_treasury_grate"));
    EXPECT_TRUE(treasury.CanPress("gmg_treasury_gratemg"));
    treasury.LookAt("grate-open");
  }
  HallPlayer rewarded("treasury", {"get_staffhead"}, WAYS[0]);
  EXPECT_FALSE(rewarded.Exists("gmg_treasury_gratemg"));
  EXPECT_FALSE(rewarded.Exists("spr_treasury_mg_obj"));
}

// Dropped on the chest in the room, the key opens the chest's zone without a frame and goes on to the lock;
// turned there, it opens the chest onto the coins.
TEST(Treasury, TheChestKeyOpensTheChestOntoItsCoins) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer treasury("treasury", {"get_chestkey", "get_eagleemblem2"}, way);
    ShowItem(treasury, "inv_chestkey");
    treasury.Drag("inv_chestkey", "gzz_treasury_chest");
    treasury.Wait(0.3);
    EXPECT_THAT(treasury.Zones(), ElementsAre("zz_chest"));
    EXPECT_FALSE(treasury.Sees("spr_int_frame_subroom")) << "the chest opens without a frame";
    treasury.Settle();
    EXPECT_TRUE(treasury.Done("use_chestkey"));
    EXPECT_THAT(treasury.Zones(), IsEmpty());
    EXPECT_FALSE(treasury.Exists("gzz_treasury_chest"));
    EXPECT_TRUE(treasury.CanPress("gho_treasury_chesthos3"));
    treasury.LookAt("chest-open");
    treasury.Restart();
    EXPECT_TRUE(treasury.CanPress("gho_treasury_chesthos3"));
    EXPECT_THAT(treasury.Inventory(), Not(Contains("inv_chestkey")));
  }
}

// The three emblems go in in any order; the third wakes the runes and brings up the puzzle's buttons.
TEST(Treasury, TheThirdAltarEmblemWakesTheRunes) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer treasury(
        "treasury", {"get_altaremblem1", "get_altaremblem2", "get_altaremblem3", "get_eagleemblem1"}, way);
    // Each empty hollow names the sign cut into it, pressed or given another's emblem.
    OpenZone(treasury, "zz_altar3");
    for (const auto& [hollow, wrong] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 1}}) {
      const std::string place = Format("obj_altar3_use_altaremblem{}", hollow);
      EXPECT_EQ(treasury.RemarkOn(place), Format("bbt_altar3_hollow{}", hollow));
      const std::string said = Answer(treasury, [&] {
        ShowItem(treasury, Format("inv_altaremblem{}", wrong));
        treasury.Drag(Format("inv_altaremblem{}", wrong), place);
      });
      EXPECT_EQ(said, Format("bbt_altar3_use_altaremblem{}_refuse", hollow));
      EXPECT_FALSE(treasury.Done(Format("use_altaremblem{}", wrong)));
    }
    DoStep(treasury, "use_altaremblem3");
    EXPECT_TRUE(treasury.Sees("spr_treasury_altar_amulet1"));
    EXPECT_EQ(treasury.RemarkOn("obj_altar3_use_altaremblem1"), "bbt_altar3_hollow1");
    DoStep(treasury, "use_altaremblem1");
    EXPECT_FALSE(treasury.Sees("obj_altar3_mg"));
    DoStep(treasury, "use_altaremblem2");
    EXPECT_THAT(treasury.Zones(), ElementsAre("zz_altar3"));
    EXPECT_TRUE(treasury.Sees("obj_altar3_mg"));
    EXPECT_TRUE(treasury.Record("win_altar3").Get("start").IsSet());
    EXPECT_TRUE(treasury.Sees("spr_treasury_altar_mmg1"));
    treasury.LookAt("runes-awake");
    treasury.Restart();
    OpenZone(treasury, "zz_altar3");
    EXPECT_TRUE(treasury.Sees("obj_altar3_mg"));
    EXPECT_FALSE(treasury.Done("win_altar3"));

    // Untangled, the runes tell the legend outside the altar, which then opens again on its open doors.
    Solve(treasury, "altar3");
    treasury.Settle();
    EXPECT_TRUE(treasury.Done("win_altar3"));
    EXPECT_EQ(treasury.Drive().Audio().TimesPlayed("aud_treasury_legend"), 1);
    EXPECT_EQ(treasury.Shown(), "bbt_phrase_after_legend");
    EXPECT_THAT(treasury.Zones(), ElementsAre("zz_altar3"));
    EXPECT_TRUE(treasury.CanPress("spr_altar3_elemamulet_ready"));
    EXPECT_TRUE(treasury.Sees("spr_treasury_altar_open"));
    EXPECT_THAT(treasury.Misses(), IsEmpty());
  }
}

// The runes' win is recorded only once the legend has been told and the doors' leaves have slid aside. A game
// left at any moment before that finds the runes as they were before the winning move, in their frame, and
// wins them again into the whole ending; one left after it finds the altar open.
TEST(Treasury, TheRunesWinIsKeptOnlyOnceTheLeavesHaveSlidAside) {
  HallPlayer treasury("treasury", {"use_altaremblem1", "use_altaremblem2", "use_altaremblem3"}, WAYS[0]);
  const auto object = [&](const char* name) { return treasury.Drive().Object(name); };
  const auto playing = [&](const char* name) { return object(name).Get("playing").IsSet(); };
  const auto runes = [&] { return RuneBoard::Read(treasury.Record("win_altar3")); };
  // All but the last swap; the last is made by hand.
  OpenZone(treasury, "zz_altar3");
  const auto misplaced = [&] {
    std::vector<int> stones;
    for (int stone = 1; stone <= RuneBoard::STONES; ++stone)
      if (runes().SlotOf(stone) != RuneBoard::SOLVED[stone - 1]) stones.push_back(stone);
    return stones;
  };
  while (misplaced().size() > 2) MakeMove(treasury, "altar3");
  const RuneBoard before_win = runes();
  const auto win = [&] {
    OpenZone(treasury, "zz_altar3");
    const std::vector<int> last = misplaced();
    ASSERT_EQ(last.size(), 2u);
    treasury.Drag(Format("spr_altar3_stone_{}", last[0]), Format("spr_altar3_stone_{}", last[1]));
  };

  const struct {
    const char* moment;
    std::function<bool()> reached;
  } moments[] = {
      {"the stones settle", [] { return true; }},
      {"the doors open", [&] { return playing("anm_altar3_doors_open"); }},
      {"the legend is told", [&] { return treasury.Sees("vid_treasury_legend"); }},
      {"the altar opens again",
       [&] { return treasury.Sees("anm_altar3_paper_out") && !playing("anm_altar3_paper_out"); }},
      {"the leaves slide aside", [&] { return playing("anm_altar3_paper_out"); }},
  };
  for (const auto& [moment, reached] : moments) {
    SCOPED_TRACE(moment);
    win();
    ASSERT_TRUE(treasury.Await(reached, 20));
    EXPECT_FALSE(treasury.Done("win_altar3"));
    treasury.Restart();
    EXPECT_FALSE(treasury.Done("win_altar3"));
    EXPECT_TRUE(treasury.Sees("spr_treasury_altar_closed"));
    OpenZone(treasury, "zz_altar3");
    EXPECT_TRUE(treasury.Sees("obj_altar3_mg"));
    EXPECT_TRUE(treasury.Sees("anm_altar3_paper")) << "the doors are shut";
    EXPECT_FALSE(treasury.Sees("anm_altar3_paper_out"));
    EXPECT_TRUE(treasury.CanPress(Player::SKIP_BUTTON)) << "the puzzle's frame is up";
    EXPECT_EQ(runes().Slots(), before_win.Slots());
    EXPECT_EQ(object("spr_altar3_stone_1").Get("pos_x").Number(), RuneBoard::Slot(before_win.SlotOf(1)).x);
  }

  win();
  ASSERT_TRUE(treasury.Await([&] { return playing("anm_altar3_paper_out"); }, 20));
  treasury.Wait(0.6);
  treasury.Look("treasury-altar3-leaves-sliding");
  EXPECT_TRUE(treasury.Locked()) << "the leaves slide under the altar's lock";
  EXPECT_FALSE(treasury.Done("win_altar3"));
  treasury.Settle();
  EXPECT_TRUE(treasury.Done("win_altar3"));
  EXPECT_EQ(treasury.Drive().Audio().TimesPlayed("aud_treasury_legend"), 1);
  EXPECT_EQ(treasury.Drive().Audio().TimesPlayed("aud_wood_slide1"), 1);
  EXPECT_FALSE(treasury.CanPress(Player::SKIP_BUTTON));
  EXPECT_TRUE(treasury.CanPress("spr_altar3_elemamulet_ready"));
  treasury.LookAt("leaves-aside", "zz_altar3");
  treasury.Restart();
  EXPECT_TRUE(treasury.Sees("spr_treasury_altar_open"));
  OpenZone(treasury, "zz_altar3");
  EXPECT_FALSE(treasury.Exists("obj_altar3_mg"));
  EXPECT_TRUE(treasury.CanPress("spr_altar3_elemamulet_ready"));
  EXPECT_EQ(treasury.Drive().Audio().TimesPlayed("aud_treasury_legend"), 0);
  EXPECT_THAT(treasury.Misses(), IsEmpty());
}

// Esc in the middle of a rune's drag waits: the altar stays open, and the dropped stones settle with the
// input free.
TEST(Treasury, EscDuringARuneDragLeavesTheAltarOpen) {
  HallPlayer treasury("treasury", {"use_altaremblem1", "use_altaremblem2", "use_altaremblem3"}, WAYS[0]);
  OpenZone(treasury, "zz_altar3");
  const Vec2 from = treasury.Center("spr_altar3_stone_1");
  const Vec2 to = treasury.Center("spr_altar3_stone_2");
  treasury.Drive().Move(from);
  treasury.Drive().Press(from);
  treasury.Drive().Move((from + to) / 2);
  treasury.Wait(0.1);
  treasury.Drive().Key(engine::KEY_ESCAPE);
  treasury.Wait(0.1);
  treasury.Drive().Move(to);
  treasury.Drive().Release(to);
  treasury.Settle();
  EXPECT_THAT(treasury.Zones(), ElementsAre("zz_altar3"));
  EXPECT_FALSE(treasury.Locked());
  EXPECT_THAT(treasury.Misses(), IsEmpty());
}

// After the runes' win the altar stands open; the amulet taken, the zone waits for the oval emblem, which
// closes it.
TEST(Treasury, TheOpenAltarGivesTheAmuletAndTheOvalEmblem) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer treasury("treasury", {"win_altar3"}, way);
    EXPECT_TRUE(treasury.Sees("spr_treasury_altar_open"));
    EXPECT_FALSE(treasury.Exists("spr_treasury_altar_closed"));
    DoStep(treasury, "get_elemamulet_ready");
    EXPECT_THAT(treasury.Zones(), ElementsAre("zz_altar3"));
    treasury.LookAt("altar-open");
    DoStep(treasury, "get_ovelemblem");
    EXPECT_THAT(treasury.Zones(), IsEmpty());
    EXPECT_FALSE(treasury.Exists("gzz_treasury_altar3"));
    EXPECT_TRUE(treasury.Scene("inv_elemamulet_ready")->draggable);
    EXPECT_THAT(treasury.Misses(), IsEmpty());
  }
}

}  // namespace
}  // namespace play::level3
