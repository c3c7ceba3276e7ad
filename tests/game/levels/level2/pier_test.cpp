// The pier, played by pointer from saved games, with the ruins and the deck beside it. The storage's puzzle
// counts as won where the saved game says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/format.h"
#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/levels/level2/chapter2.h"
#include "support/chapters.h"
#include "support/moves.h"
#include "support/player.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace game {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr char RING_PLACE[] = "obj_pier_tramp_use_ring";

class PierPlayer : public play::RoomPlayer {
 public:
  explicit PierPlayer(const std::vector<std::string>& done, int width = engine::WIDE_WIDTH)
      : RoomPlayer("pier", done, width) {}
};

// In both widths, since the zones' gates and the tramp must be in reach in each.
TEST(Pier, TheVillainFliesTheTrampTakesTheRingAndTheFirstFindsComeOff) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    PierPlayer pier({"opn_pier"}, width);
    pier.LookAt("opening");
    pier.Do({"see_departing_scoundrel"});
    EXPECT_TRUE(pier.CanPress("obj_pier_clk_tramp_pers"));
    EXPECT_EQ(play::HintOf(pier, "use_ring_2").target, "obj_pier_clk_tramp_pers");
    pier.Do({"use_ring_2"});
    pier.Settle();
    EXPECT_TRUE(pier.Done("see_tramp"));
    EXPECT_THAT(pier.Inventory(), Contains("inv_map"));
    EXPECT_THAT(pier.Inventory(), Not(Contains("inv_ring_2")));
    pier.LookAt("after-tramp");

    pier.LookAt("board", "zz_board");
    pier.LookAt("hay", "zz_hay");
    pier.LookAt("statue", "zz_brokenstatue");
    pier.LookAt("storage", "zz_storage");
    pier.Do({"get_altarelement1", "get_chestelement", "get_rope", "get_keyinresin", "use_duster"});
    pier.LookAt("storage-dusted", "zz_storage");
    pier.Restart();
    EXPECT_FALSE(pier.Exists("obj_pier_clk_tramp"));
    EXPECT_THAT(pier.Inventory(), Contains("inv_map").Times(1));
    EXPECT_THAT(pier.Misses(), IsEmpty()) << width;
  }
}

// What is drawn on the pier and at its broken boards answers a press anywhere on it: the boards left of the
// gap, beside the tramp, open the gap's close-up, and the lamps, pails, pots, crate and gull have their
// words.
TEST(Pier, WhatIsDrawnAnswersAPressAnywhereOnIt) {
  PierPlayer pier({"see_departing_scoundrel", "see_tramp"});
  pier.Settle();
  pier.ClickAt({529, 430});  // the broken boards, left of the gap
  pier.Settle();
  EXPECT_THAT(pier.Zones(), Contains("zz_board"));
  pier.CloseZones();
  pier.Settle();
  struct Case {
    Vec2 at;
    const char* said;
  };
  for (const Case& thing : {Case{{19, 330}, "bbt_storage_lamp"}, Case{{19, 420}, "bbt_storage_lamp"},
                            Case{{-99, 430}, "bbt_pier_bucket"}, Case{{1141, 402}, "bbt_pier_bucket"},
                            Case{{-60, 700}, "bbt_pier_pots"}}) {
    EXPECT_EQ(play::Answer(pier, [&] { pier.ClickAt(thing.at); }), thing.said) << thing.at.x;
  }
  play::OpenZone(pier, "zz_board");
  const Vec2 middle = pier.Center("zz_board");
  for (const Case& thing : {Case{{-221, -30}, "bbt_board_lamp"}, Case{{-236, 30}, "bbt_board_lamp"},
                            Case{{212, 20}, "bbt_board_box"}, Case{{252, -70}, "bbt_board_gull"},
                            Case{{0, -70}, "bbt_pier_lighthouse"}}) {
    EXPECT_EQ(play::Answer(pier, [&] { pier.ClickAt(middle + thing.at); }), thing.said) << thing.at.x;
  }
  pier.CloseZones();
  play::OpenZone(pier, "zz_hay");
  const Vec2 hay = pier.Center("zz_hay");
  for (const Case& thing : {Case{{250, -62}, "bbt_pier_lighthouse"}, Case{{-275, 60}, "bbt_hay_post"},
                            Case{{275, 50}, "bbt_hay_barrel"}}) {
    EXPECT_EQ(play::Answer(pier, [&] { pier.ClickAt(hay + thing.at); }), thing.said) << thing.at.x;
  }
}

// Skipped before its subtitle, the flight shows none, and the tramp gets up all the same.
TEST(Pier, TheFlightSkippedEarlyEndsAsAWatchedOne) {
  PierPlayer pier({"opn_pier"});
  pier.Click("obj_pier_clk_departing_scoundrel");
  pier.Wait(1);
  pier.LookAt("flight");
  pier.Click("obj_int_dialog_video_skip");
  pier.Wait(1);
  EXPECT_FALSE(pier.Sees("txt_int_dialog_video_subtitle"));
  pier.Settle();
  EXPECT_TRUE(pier.Done("see_departing_scoundrel"));
  EXPECT_TRUE(pier.CanPress("obj_pier_clk_tramp_pers"));
  EXPECT_TRUE(pier.Sees("int_inventory"));
}

// Watched to its end, the flight plays once: the tramp's getting up comes after the picture, and a press
// then does not send the balloon off again.
TEST(Pier, TheFlightWatchedToItsEndPlaysOnce) {
  PierPlayer pier({"opn_pier"});
  pier.skips_scenes = false;
  pier.Do({"see_departing_scoundrel"});
  EXPECT_EQ(pier.Drive().Audio().TimesPlayed("aud_pier_flyingawayvillain"), 1);
  EXPECT_FALSE(pier.Sees("obj_int_dialog_video_skip"));
  EXPECT_TRUE(pier.CanPress("obj_pier_clk_tramp_pers"));
}

// A skip at the first phrase still trades the ring for the map.
TEST(Pier, ASkippedTalkStillTradesTheRing) {
  PierPlayer pier({"see_departing_scoundrel"});
  pier.Click("obj_pier_clk_tramp_pers");
  pier.Wait(1);
  pier.Click("obj_int_dialog_character_skip");
  pier.Settle();
  EXPECT_TRUE(pier.Done("use_ring_2"));
  EXPECT_THAT(pier.Inventory(), Contains("inv_map"));
  EXPECT_THAT(pier.Inventory(), Not(Contains("inv_ring_2")));
}

// While the tramp holds out his hand, the bar and the hint are open, but an item let go over his picture
// neither opens the storage behind it nor goes anywhere but into his hand, and one that does not shine is
// refused with a word; his talk then comes back with the bar gone.
TEST(Pier, DuringTheTalkOnlyTheTrampsHandTakesAnItem) {
  PierPlayer pier({"see_departing_scoundrel"});
  pier.skips_scenes = false;
  pier.Click("obj_pier_clk_tramp_pers");
  const auto open_hand = [&pier] { return pier.Drive().Object(RING_PLACE).Get("input").IsSet(); };
  for (int phrase = 0; phrase < 6 && !open_hand(); ++phrase) {
    pier.Await([&pier] { return pier.CanPress("obj_int_dialog_character_continue"); }, 5);
    if (!open_hand()) pier.Click("obj_int_dialog_character_continue");
    pier.Wait(1);
  }
  ASSERT_TRUE(open_hand());
  play::ShowItem(pier, "inv_duster");
  pier.Drag("inv_duster", "gzz_pier_storage");
  pier.Wait(1);
  EXPECT_THAT(pier.Zones(), IsEmpty());
  EXPECT_THAT(pier.Inventory(), Contains("inv_duster"));
  // In his hand, a thing that does not shine is refused with a word.
  pier.Drag("inv_duster", RING_PLACE);
  pier.Wait(1);
  EXPECT_EQ(pier.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_pier_tramp_use_ring");
  EXPECT_THAT(pier.Inventory(), Contains("inv_duster"));
  // The hint is at hand too, and brings the ring into view.
  pier.Click("obj_int_button_hint_button");
  pier.Wait(1);
  EXPECT_TRUE(pier.CanPress("inv_ring_2"));
  play::ShowItem(pier, "inv_ring_2");
  pier.Drag("inv_ring_2", RING_PLACE);
  // His talk comes back over the bar, which is gone by then rather than fading over the panel.
  ASSERT_TRUE(pier.Await([&pier] { return pier.Sees("obj_int_dialog_character"); }, 5));
  EXPECT_EQ(pier.ShownAlpha("int_inventory"), 0);
  pier.Settle();
  EXPECT_TRUE(pier.Done("use_ring_2"));
  EXPECT_THAT(pier.Zones(), IsEmpty());
}

// What the feather sweeps off and the pitchfork digs away is said to have hidden what comes next: the lock
// that wants the three signs, the lid that wants the talisman.
TEST(Pier, WhatIsClearedAwaySaysWhatItHid) {
  struct Case {
    std::vector<std::string> done;
    const char* step;
    const char* said;
  };
  for (const Case& use :
       {Case{{"see_departing_scoundrel", "see_tramp"}, "use_duster", "bbt_storage_duster_done"},
        Case{{"see_departing_scoundrel", "see_tramp", "get_pitchforkhead", "win_storageroom", "get_stick",
              "get_aeronautsign", "use_pitchforkhead", "get_pitchfork"},
             "use_pitchfork",
             "bbt_hay_dug"}}) {
    PierPlayer pier(use.done);
    pier.Do({use.step});
    pier.Settle();
    EXPECT_EQ(play::Shown(pier), use.said) << use.step;
  }
}

// Leaving the pier while the tramp talks (here for the credits, from the options) ends his talk as a skip
// does: he has the ring, the map is the player's, and nothing waits on the way back.
TEST(Pier, ATalkCutShortByLeavingEndsAsASkippedOne) {
  PierPlayer pier({"see_departing_scoundrel"});
  pier.skips_scenes = false;
  pier.Click("obj_pier_clk_tramp_pers");
  ASSERT_TRUE(pier.Await([&pier] { return pier.Sees("dlg_pier_tramp"); }));
  pier.Wait(1);
  pier.Drive().Key(engine::KEY_ESCAPE);
  ASSERT_TRUE(pier.Await([&pier] { return pier.CanPress("dialog_options_button_credits"); }));
  pier.Click("dialog_options_button_credits");
  ASSERT_TRUE(pier.Await([&pier] { return pier.CanPress("obj_credits_btn_quit"); }, 30));
  pier.Click("obj_credits_btn_quit");
  ASSERT_TRUE(pier.Await([&pier] { return pier.Room() == "rm_pier"; }));
  pier.Settle();
  EXPECT_TRUE(pier.Done("see_tramp"));
  EXPECT_TRUE(pier.Done("use_ring_2"));
  EXPECT_THAT(pier.Inventory(), Contains("inv_map"));
  EXPECT_THAT(pier.Inventory(), Not(Contains("inv_ring_2")));
  EXPECT_FALSE(pier.Locked());
  pier.Restart();
  EXPECT_THAT(pier.Inventory(), Contains("inv_map").Times(1));
  EXPECT_THAT(pier.Misses(), IsEmpty());
}

// With the bar full, the ring has scrolled out of sight; during the talk's pause the bar scrolls back to it.
TEST(Pier, TheRingIsGivenFromAFullBar) {
  PierPlayer pier({"see_departing_scoundrel", "get_storagesign1", "get_captainstalisman", "get_gear1",
                   "get_lumbermansamulet2", "get_chestelement"});
  pier.skips_scenes = false;
  play::ShowItem(pier, "inv_chestelement");
  pier.Do({"use_ring_2", "see_tramp"});
  EXPECT_THAT(pier.Inventory(), Contains("inv_map"));
  EXPECT_THAT(pier.Misses(), IsEmpty());
}

// Quitting between the ring and the talk's end: the talk plays again, and does not wait for a ring.
TEST(Pier, TheTalkAfterTheRingDoesNotPause) {
  PierPlayer pier({"see_departing_scoundrel", "use_ring_2"});
  pier.Do({"see_tramp"});
  EXPECT_THAT(pier.Inventory(), Contains("inv_map"));
}

TEST(Pier, TheSignsLockTheStorageUntilItsPuzzleIsWon) {
  PierPlayer pier({"see_departing_scoundrel", "see_tramp", "use_duster", "get_storagesign1",
                   "get_storagesign2", "get_storagesign3"});
  play::OpenZone(pier, "zz_storage");
  pier.Click("obj_storage_use_storagesigns");
  EXPECT_EQ(pier.Remark(), "bbt_storage_use_storagesign1");
  pier.Do({"use_storagesign3"});
  play::OpenZone(pier, "zz_storage");
  pier.Click("obj_storage_use_storagesigns");
  EXPECT_EQ(pier.Remark(), "bbt_storage_use_storagesign2");
  pier.Do({"use_storagesign1"});
  play::OpenZone(pier, "zz_storage");
  pier.LookAt("storage-two-signs");
  pier.Click("obj_storage_use_storagesigns");
  EXPECT_EQ(pier.Remark(), "bbt_storage_use_storagesign3");
  play::ShowItem(pier, "inv_storagesign2");
  pier.Drag("inv_storagesign2", "obj_storage_use_storagesigns");
  pier.Settle();
  EXPECT_TRUE(pier.Done("use_storagesign2"));
  EXPECT_FALSE(pier.CanPress("gzz_pier_storage"));

  // The puzzle can be left for the pier, the bar open or not.
  ASSERT_EQ(pier.Room(), "mg_storageroom");
  if (pier.CanPress("spr_int_inventory_over")) pier.Click("spr_int_inventory_over");
  pier.Wait(0.5);
  pier.LookAt("storageroom-bar-open");
  EXPECT_TRUE(pier.CanPress("grm_storageroom_pier"));
}

// A wrong item says why it will not do, the item of a neighbouring place says where it goes, and what is
// drawn beside a task says what it is.
TEST(Pier, WrongItemsAndTheCarvedAnchorHaveTheirOwnWords) {
  struct Case {
    const char* zone;
    const char* item;  // none: a press
    const char* target;
    const char* remark;
  };
  const auto tries = [](const Names& done, std::initializer_list<Case> cases) {
    PierPlayer pier(done);
    for (const Case& tried : cases) {
      // A line still up, of the last try or of the saved game's last step, is sent off: the next press is
      // not to be taken for a reader's.
      if (pier.CanPress("obj_int_blackbartext_transpanent")) pier.Click("obj_int_blackbartext_transpanent");
      ASSERT_TRUE(pier.Await([&pier] { return play::Shown(pier).empty(); }, 3));
      play::OpenZone(pier, tried.zone);
      if (tried.item) {
        play::ShowItem(pier, tried.item);
        pier.Drag(tried.item, tried.target);
      } else {
        pier.Click(tried.target);
      }
      pier.Settle();
      EXPECT_EQ(play::Shown(pier), tried.remark) << tried.target;
      if (tried.item) {
        EXPECT_THAT(pier.Inventory(), Contains(tried.item));
      }
      // Its line goes with the close-up it speaks of.
      pier.CloseZones();
      ASSERT_TRUE(pier.Await([&pier] { return play::Shown(pier).empty(); }, 3));
    }
    EXPECT_THAT(pier.Misses(), IsEmpty());
  };
  tries({"see_departing_scoundrel", "see_tramp", "use_duster", "get_pitchforkhead"},
        {Case{"zz_hay", "inv_pitchforkhead", "obj_hay_use_pitchfork",
              "bbt_hay_use_pitchfork_refuse_pitchforkhead"},
         Case{"zz_hay", "inv_map", "obj_hay_use_pitchfork", "bbt_hay_use_pitchfork_refuse"},
         Case{"zz_storage", "inv_map", "obj_storage_use_aeronautemblem",
              "bbt_storage_use_aeronautemblem_refuse"},
         Case{"zz_brokenstatue", nullptr, "obj_brokenstatue_anchor", "bbt_brokenstatue_anchor"},
         Case{"zz_brokenstatue", nullptr, "obj_brokenstatue_figure", "bbt_brokenstatue_figure"},
         Case{"zz_brokenstatue", nullptr, "obj_brokenstatue_head", "bbt_brokenstatue_head"},
         Case{"zz_brokenstatue", nullptr, "obj_brokenstatue_rope", "bbt_brokenstatue_rope"},
         Case{"zz_brokenstatue", nullptr, "obj_brokenstatue_gull", "bbt_brokenstatue_gull"}});
  tries({"see_departing_scoundrel", "see_tramp", "get_airshipsymbol"},
        {Case{"zz_storage", "inv_airshipsymbol", "obj_storage_use_aeronautemblem",
              "bbt_storage_use_aeronautemblem_refuse_airshipsymbol"}});
  tries({"see_departing_scoundrel", "see_tramp", "get_statuefragment2"},
        {Case{"zz_brokenstatue", "inv_statuefragment2", "obj_brokenstatue_use_statuefragment1",
              "bbt_brokenstatue_use_statuefragment1_refuse_statuefragment2"},
         Case{"zz_brokenstatue", "inv_paintbrush", "obj_brokenstatue_use_statuefragment1",
              "bbt_brokenstatue_use_statuefragment1_refuse"}});
}

// What a hollow said of a piece that it did not fit goes once that piece is in its own.
TEST(Pier, AHollowsNoToAPieceGoesWhenThePieceFitsTheOther) {
  PierPlayer pier({"see_departing_scoundrel", "see_tramp", "get_statuefragment2"});
  play::OpenZone(pier, "zz_brokenstatue");
  play::ShowItem(pier, "inv_statuefragment2");
  pier.Drag("inv_statuefragment2", "obj_brokenstatue_use_statuefragment1");
  pier.Settle();
  ASSERT_EQ(play::Shown(pier), "bbt_brokenstatue_use_statuefragment1_refuse_statuefragment2");
  play::ShowItem(pier, "inv_statuefragment2");
  pier.Drag("inv_statuefragment2", "obj_brokenstatue_use_statuefragment2");
  pier.Settle();
  EXPECT_TRUE(pier.Done("use_statuefragment2"));
  EXPECT_NE(play::Shown(pier), "bbt_brokenstatue_use_statuefragment1_refuse_statuefragment2");
}

// A tile in its own cell wears its frame, wherever it came from, and after a load and a reset too; the chosen
// tile's own cell is marked, and the whole painting hangs beside the doors.
TEST(Pier, TheStoragePictureFramesTheTilesInTheirOwnCells) {
  play::Player player(play::SavedBefore(play::CHAPTER_2, "win_storageroom", "mg_storageroom"), "level2");
  player.Settle();
  play::Approach(player, "win_storageroom");
  const auto framed = [&player] {
    std::vector<int> tiles;
    for (int n = 1; n <= 30; ++n) {
      if (player.Sees(engine::Format("spr_storageroom_puzzle{}_home", n))) tiles.push_back(n);
    }
    return tiles;
  };
  EXPECT_THAT(framed(), testing::ElementsAre(11));
  EXPECT_TRUE(player.Sees("obj_storageroom_model"));

  // A chosen tile away from home has its own cell marked, wherever it lies; one at home has none.
  const auto marked = [&player]() -> std::optional<Vec2> {
    if (!player.Sees("spr_storageroom_goal")) return std::nullopt;
    return player.Center("spr_storageroom_goal");
  };
  for (const int tile : {1, 30, 11}) {
    SCOPED_TRACE(tile);
    player.Click(engine::Format("spr_storageroom_puzzle{}", tile));
    player.Settle();
    if (tile == 11) {
      EXPECT_FALSE(marked());
    } else {
      const Vec2 home{250 + 103.0 * ((tile - 1) / 5), 188 + 87.0 * ((tile - 1) % 5)};
      ASSERT_TRUE(marked());
      EXPECT_NEAR(marked()->x, home.x, 1);
      EXPECT_NEAR(marked()->y, home.y, 1);
      player.Look(engine::Format("storageroom-chosen-{}", tile));
    }
    player.Click(engine::Format("spr_storageroom_puzzle{}", tile));
    player.Settle();
    EXPECT_FALSE(marked());
  }
  player.Look("storageroom-start");

  play::MakeMove(player, "storageroom");  // tile 1 comes home
  player.WaitUntilFree();
  play::MakeMove(player, "storageroom");  // and then tile 2
  player.WaitUntilFree();
  EXPECT_THAT(framed(), testing::ElementsAre(1, 2, 11));
  player.Look("storageroom-three-home");
  player.Restart();
  player.Settle();
  EXPECT_THAT(framed(), testing::ElementsAre(1, 2, 11));

  player.Reset();
  player.WaitUntilFree();
  EXPECT_THAT(framed(), testing::ElementsAre(11));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The painting, whole, swings open on its left edge like a door, inside the doors' frame all the way.
TEST(Pier, TheStoragePaintingSwingsOpenInsideItsFrame) {
  play::Player player(play::SavedBefore(play::CHAPTER_2, "win_storageroom", "mg_storageroom"), "level2");
  player.Settle();
  play::Approach(player, "win_storageroom");
  // The thirty tiles, however shuffled, cover the doors' frame.
  engine::Scene& scene = player.Drive().GetEngine().scene;
  double left = 1e9, right = -1e9;
  for (int n = 1; n <= 30; ++n) {
    const Rect tile = scene[engine::Format("spr_storageroom_puzzle{}", n)].ScreenBounds().value_or(Rect{});
    left = std::min(left, tile.x);
    right = std::max(right, tile.x + tile.w);
  }
  const Rect frame{left, 0, right - left, 0};
  player.WaitForTheSkip();
  player.Skip();
  const engine::Object door = scene["anm_storageroom_win"];
  ASSERT_TRUE(player.Await([&] { return door->visible; }));
  for (int tick = 0; tick < 20 && player.Sees("anm_storageroom_win"); ++tick) {
    const Rect now = door.ScreenBounds().value_or(Rect{});
    SCOPED_TRACE(tick);
    EXPECT_GE(now.x, frame.x - 1);
    EXPECT_LE(now.x + now.w, frame.x + frame.w + 1);
    EXPECT_NEAR(now.x, frame.x, 2) << "its hinge stays at the frame's left edge";
    player.Wait(0.1);
  }
  EXPECT_TRUE(player.Done("win_storageroom"));
}

// From the puzzle's win: the storage opens by itself once, and the stick becomes the pitchfork for the hay.
TEST(Pier, TheStorageOpensOnceAndTheHayGivesTheAirshipSymbol) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    PierPlayer pier({"win_storageroom", "see_departing_scoundrel", "see_tramp", "get_captainstalisman",
                     "get_pitchforkhead"},
                    width);
    EXPECT_THAT(pier.Zones(), testing::ElementsAre("zz_storage"));
    pier.LookAt("storage-opened");
    pier.Do({"get_stick", "get_aeronautsign", "use_pitchforkhead", "get_pitchfork", "use_pitchfork"});
    pier.LookAt("hay-cleared", "zz_hay");
    pier.Do({"use_captainstalisman"});
    pier.LookAt("hay-lifted", "zz_hay");
    pier.Do({"get_airshipsymbol", "get_keyinresin"});
    EXPECT_FALSE(pier.Exists("gzz_pier_hay"));
    pier.Restart();
    EXPECT_THAT(pier.Zones(), IsEmpty()) << "the storage opens by itself only once";
    EXPECT_FALSE(pier.Exists("gzz_pier_hay"));
    EXPECT_THAT(pier.Inventory(), testing::IsSupersetOf({"inv_aeronautsign", "inv_airshipsymbol"}));
    EXPECT_THAT(pier.Misses(), IsEmpty()) << width;
  }
}

// The head on the stick makes one pitchfork in the stick's close-up, there and after a load: the stick's own
// picture, which the bar then draws as the pitchfork, no longer lies beside it as a second one.
TEST(Pier, TheStickAndItsHeadMakeOnePitchfork) {
  PierPlayer pier({"win_storageroom", "see_departing_scoundrel", "see_tramp", "get_pitchforkhead"});
  pier.Do({"get_stick", "get_aeronautsign", "use_pitchforkhead"});
  for (const bool loaded : {false, true}) {
    if (loaded) {
      pier.Restart();
      pier.Click("inv_stick");
      pier.Settle();
    }
    EXPECT_TRUE(pier.Sees("spr_deploy_inv_stick_2")) << loaded;
    EXPECT_FALSE(pier.Sees("spr_deploy_inv_stick")) << loaded;
    EXPECT_FALSE(pier.Sees("amn_deploy_inv_stick_use_pitchforkhead")) << loaded;
  }
  pier.Do({"get_pitchfork"});
  EXPECT_THAT(pier.Inventory(), testing::Contains("inv_pitchfork"));
  EXPECT_THAT(pier.Misses(), IsEmpty());
}

// The gangway closes the board's close-up for good: what still lies there comes along, and she says what.
TEST(Pier, TheGangwayTakesAlongWhatLayOnTheBoardAndSaysWhat) {
  struct Case {
    bool angel_taken;
    bool coin_taken;
    const char* said;
  };
  for (const Case& left :
       {Case{false, false, "bbt_board_altarelement1_coin_along"},
        Case{false, true, "bbt_board_altarelement1_along"}, Case{true, false, "bbt_board_coin_along"}}) {
    SCOPED_TRACE(left.said);
    Names done{"get_gangway", "see_departing_scoundrel", "see_tramp"};
    if (left.angel_taken) done.push_back("get_altarelement1");
    PierPlayer pier(done);
    if (left.coin_taken) {
      play::OpenZone(pier, "zz_board");
      play::Collect(pier, "spr_board_collect");
      pier.CloseZones();
    }
    pier.Do({"use_gangway"});
    EXPECT_TRUE(pier.Done("get_altarelement1"));
    EXPECT_TRUE(pier.Done("get_collect2_obj_16")) << "the coin came along too";
    EXPECT_EQ(pier.Remark(), left.said);
  }
}

TEST(Pier, TheEmblemLeadsToTheGangwayAndTheWayToTheAirship) {
  PierPlayer pier({"get_aeronautemblem", "see_departing_scoundrel", "see_tramp"});
  pier.Do({"use_aeronautemblem"});
  pier.LookAt("storage-inside", "zz_storage");
  pier.Do({"clk_ladder"});
  EXPECT_THAT(pier.Inventory(), Contains("inv_gangway").Times(1));
  pier.Do({"use_gangway"});
  EXPECT_TRUE(pier.Done("get_altarelement1")) << "taken as the board's zone closes, if not before";
  EXPECT_EQ(pier.Remark(), "bbt_board_altarelement1_coin_along") << "and she says so";
  EXPECT_TRUE(pier.CanPress("grm_pier_aircraft"));
  pier.LookAt("gangway");
  EXPECT_TRUE(pier.Exists("gzz_pier_storage")) << "its coin is still there";
  play::Collect(pier, "spr_storage_collect");
  pier.Restart();
  EXPECT_FALSE(pier.Exists("gzz_pier_board"));
  EXPECT_FALSE(pier.Exists("gzz_pier_storage"));
  EXPECT_TRUE(pier.CanPress("grm_pier_aircraft"));
  EXPECT_THAT(pier.Misses(), IsEmpty());
}

TEST(Pier, TheStatueOpensOnItsSecondPieceInEitherOrder) {
  for (const char* first : {"use_statuefragment1", "use_statuefragment2"}) {
    PierPlayer pier({"see_departing_scoundrel", "see_tramp", "use_gangway"});
    pier.Do({"get_statuefragment1", "get_paintbrush", "get_statuefragment2"});
    play::GoTo(pier, "rm_pier");
    play::OpenZone(pier, "zz_brokenstatue");
    pier.Click("obj_brokenstatue_use_statuefragment1");
    EXPECT_EQ(pier.Remark(), "bbt_brokenstatue_use_statuefragment1");
    pier.Do({first});
    play::OpenZone(pier, "zz_brokenstatue");
    pier.Click(std::string(first) == "use_statuefragment1" ? "obj_brokenstatue_use_statuefragment2"
                                                           : "obj_brokenstatue_use_statuefragment1");
    EXPECT_EQ(pier.Remark(), "bbt_brokenstatue_use_statuefragment2");
    pier.Do({"use_statuefragment1", "use_statuefragment2"});
    pier.LookAt("statue-open", "zz_brokenstatue");
    pier.Do({"get_hoisthandle"});
    EXPECT_THAT(pier.Inventory(), Contains("inv_hoisthandle"));
    EXPECT_THAT(pier.Zones(), testing::ElementsAre("zz_brokenstatue")) << "its coin is still there";
    play::Collect(pier, "spr_brokenstatue_collect");
    EXPECT_FALSE(pier.Exists("gzz_pier_brokenstatue")) << first;
  }
}

// The chapter's first coin, found in the shed's close-up on a new player's game, is told at its find, while
// the close-up is open; its tip is left for later, so that it covers nothing of the close-up.
TEST(Pier, TheShedsCoinIsToldAtItsFind) {
  drive::DriverOptions saved = play::SavedAfter(play::CHAPTER_2, {"win_storageroom"}, "rm_pier");
  (*saved.profile)["see_tutorial"]["state"]["no"] = 0;
  (*saved.profile)["see_tutorial"]["start"] = 1;
  saved.facts.collectors_edition = true;
  play::Player pier(saved, "level2");
  pier.Settle();
  play::OpenZone(pier, "zz_storage");
  pier.Click("spr_storage_collect");
  pier.Wait(1.5);
  EXPECT_TRUE(pier.Sees("obj_int_button_collectibles2"));
  EXPECT_THAT(pier.Zones(), testing::ElementsAre("zz_storage"));
  EXPECT_FALSE(pier.Sees("txt_int_tutorial"));
  pier.Look("shed-coin-told");
}

// Behind the opened doors, a press on the top of what is drawn takes it, and one just beside it is not told
// that all there is done: the dial, the stick and the head's drop on the stick.
TEST(Pier, WhatStandsBehindTheOpenedDoorsTakesAPressOnAllOfIt) {
  PierPlayer pier({"win_storageroom", "see_departing_scoundrel", "see_tramp", "get_pitchforkhead"});
  engine::Scene& scene = pier.Drive().GetEngine().scene;
  pier.Settle();
  const Rect dial = scene["spr_storage_aeronautsign"].ScreenBounds().value_or(Rect{});
  EXPECT_NE(play::Answer(pier,
                         [&] {
                           pier.ClickAt({dial.x + dial.w * 0.75, dial.y - 4});
                         }),
            "bbt_place_served");
  pier.ClickAt({dial.x + dial.w * 0.75, dial.y + 8});
  pier.Settle();
  EXPECT_TRUE(pier.Done("get_aeronautsign"));
  pier.Do({"get_stick"});
  pier.Click("inv_stick");
  pier.Settle();
  // The head let go on the stick's lower end, far from the circle where it goes.
  const Rect stick = scene["spr_deploy_inv_stick"].ScreenBounds().value_or(Rect{});
  play::AnswerToDrop(pier, "inv_pitchforkhead", {stick.x + stick.w * 0.3, stick.y + stick.h * 0.7});
  pier.Settle();
  EXPECT_TRUE(pier.Done("use_pitchforkhead"));
  EXPECT_THAT(pier.Misses(), IsEmpty());
}

}  // namespace
}  // namespace game
