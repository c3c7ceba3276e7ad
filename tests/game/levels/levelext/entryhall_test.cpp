#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/levelext/castle_rooms.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play::levelext {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// The ignition, watched or skipped, ends once: the fire burns, the task is the way up, the diary has a page
// for it, and the hall's gates come back.
TEST(EntryHall, TheIgnitionLightsTheFireOnce) {
  for (const bool skips : {false, true}) {
    SCOPED_TRACE(skips ? "skipped" : "watched");
    CastlePlayer hall("entryhall", {}, !skips);
    hall.LookAt("start");
    EXPECT_FALSE(hall.CanPress("gzz_entryhall_fire")) << "the scene's area covers the room";
    hall.skips_scenes = skips;
    hall.Click("obj_entryhall_clk_ignition");
    hall.Wait(1.2);
    EXPECT_FALSE(hall.Sees("obj_enryhall_gates")) << "the gates wait for the scene's end";
    hall.LookAt(skips ? "ignition-skipped" : "ignition");
    hall.Settle();
    EXPECT_TRUE(hall.Done("see_ignition"));
    EXPECT_EQ(hall.Record("task_current").Text(), "second_floor_ext");
    EXPECT_EQ(hall.Drive().Audio().TimesPlayed("aud_entryhall_ignition"), 1);
    EXPECT_TRUE(hall.Sees("obj_entryhall_fire"));
    EXPECT_FALSE(hall.Exists("anm_entryhall_demon"));
    EXPECT_TRUE(hall.CanPress("gzz_entryhall_fire"));
    EXPECT_EQ(hall.Remark(), "bbt_phrase_after_ignition");
    EXPECT_EQ(hall.Record("common").Get("diary").Get("max").Int(), 2) << "the fire has its page";
    EXPECT_TRUE(hall.Drive().Audio().IsLooping("aud_fire_hall_env"));
    hall.LookAt("fire");
    for (const std::string zone : {"zz_hatchtocellar", "zz_chandelier", "zz_bookshelf", "zz_fire"})
      hall.LookAt(zone.substr(3), zone);
    EXPECT_THAT(hall.Misses(), IsEmpty());
    hall.Restart();
    EXPECT_TRUE(hall.Sees("obj_entryhall_fire"));
    EXPECT_FALSE(hall.Exists("obj_entryhall_clk_ignition"));
  }
}

// Getting into the castle, the court's errand, is told done as the ignition ends, before the way up is given.
// The little round windows high in the wall answer a press, instead of nothing.
TEST(EntryHall, TheRoundWindowsSayWhatTheyAre) {
  CastlePlayer hall("entryhall", {"see_ignition"}, true);
  hall.Settle();
  for (const Vec2 at : {Vec2{159, 28}, Vec2{864, 40}}) {
    EXPECT_EQ(Answer(hall, [&] { hall.ClickAt(at); }), "bbt_entryhall_window") << at.x;
  }
}

TEST(EntryHall, GettingInIsToldDoneAsTheFireGivesTheNextTask) {
  drive::DriverOptions options = SavedAfter(CHAPTER_EXT, {}, "rm_entryhall");
  options.catalogue = &CastleRooms();
  (*options.profile)["progress"]["ext"]["task_current"] = "get_castle_ext";
  Player hall(options, CHAPTER_EXT.level);
  hall.Settle();
  EXPECT_EQ(hall.Drive().Audio().TimesPlayed("aud_current_task"), 0) << "not as the hall is entered";
  hall.Click("obj_entryhall_clk_ignition");
  hall.Settle();
  EXPECT_EQ(hall.Drive().Audio().TimesPlayed("aud_current_task"), 2) << "getting in done, then the stairs";
  EXPECT_EQ(hall.Record("task_current").Text(), "second_floor_ext");
}

// The carpet off, each socket tells how many elements are still missing; the first element lifts the book
// off the hatch, and the fourth goes straight into the hatch's game.
TEST(EntryHall, TheHatchTakesItsFourElementsAndLeadsToItsGame) {
  CastlePlayer hall("entryhall",
                    {"get_hatchelement1", "get_hatchelement2", "get_hatchelement3", "get_hatchelement4"});
  OpenZone(hall, "zz_hatchtocellar");
  EXPECT_FALSE(hall.CanPress("obj_hatchtocellar_use_hatchelement1")) << "under the carpet";
  ShowItem(hall, "inv_hatchelement1");
  EXPECT_EQ(Answer(hall, [&] { hall.Drag("inv_hatchelement1", "spr_hatchtocellar_carpet"); }),
            "bbt_refuse_by_hand")
      << "the carpet wants a hand, not an item";
  EXPECT_FALSE(hall.Done("clk_carpet"));
  hall.CloseZones();
  hall.DragItem("inv_hatchelement1", "gzz_entryhall_hatchtocellar");
  EXPECT_THAT(hall.Zones(), IsEmpty()) << "the hatch's gate takes no element before the carpet";
  DoStep(hall, "clk_carpet");
  EXPECT_FALSE(hall.Exists("spr_hatchtocellar_carpet"));
  EXPECT_TRUE(hall.Sees("spr_entryhall_hatchtocellar_carpet2"));
  hall.LookAt("carpet-off", "zz_hatchtocellar");

  const struct {
    std::string element;
    std::string remark_before;
  } order[] = {{"inv_hatchelement1", "bbt_hatchtocellar_use_hatchelement3"},
               {"inv_hatchelement3", "bbt_hatchtocellar_use_hatchelement3"},
               {"inv_hatchelement2", "bbt_hatchtocellar_use_hatchelement2"},
               {"inv_hatchelement4", "bbt_hatchtocellar_use_hatchelement1"}};
  for (const auto& [element, remark] : order) {
    SCOPED_TRACE(element);
    OpenZone(hall, "zz_hatchtocellar");
    hall.Click("obj_hatchtocellar_use_hatchelement4");
    EXPECT_EQ(hall.Remark(), remark);
    hall.Settle();
    hall.DragItem(element, "obj_hatchtocellar_use_" + element.substr(4));
    EXPECT_TRUE(hall.Done("use_" + element.substr(4)));
    if (element == "inv_hatchelement1") {
      EXPECT_TRUE(hall.Done("get_book2")) << "the book was lifted first";
      EXPECT_THAT(hall.Inventory(), Contains("inv_book2"));
    }
  }
  EXPECT_EQ(hall.Room(), "mg_hatchroom");
  EXPECT_THAT(hall.Misses(), IsEmpty());
  hall.Restart();
  GoTo(hall, "rm_entryhall");
  EXPECT_FALSE(hall.Exists("gzz_entryhall_hatchtocellar"));
  EXPECT_TRUE(hall.CanPress("gmg_entryhall_hatchroom"));
}

// The candle opens the chandelier; its zone closes on the second of its two finds, either way round.
TEST(EntryHall, TheCandleOpensTheChandelier) {
  for (const bool poker_first : {true, false}) {
    SCOPED_TRACE(poker_first ? "poker first" : "element first");
    CastlePlayer hall("entryhall", {"see_ignition", "get_candle"});
    OpenZone(hall, "zz_chandelier");
    EXPECT_FALSE(hall.CanPress("spr_chandelier_poker")) << "under the shut cover";
    hall.Click("obj_chandelier_use_candle");
    EXPECT_EQ(hall.Remark(), "bbt_chandelier_use_candle");
    hall.Settle();
    hall.CloseZones();
    DoStep(hall, "use_candle");
    EXPECT_TRUE(hall.Sees("spr_entryhall_chandelier_candle"));
    hall.LookAt("candle-lit", "zz_chandelier");
    DoStep(hall, poker_first ? "get_poker" : "get_hatchelement4");
    EXPECT_THAT(hall.Zones(), Contains("zz_chandelier"));
    EXPECT_FALSE(hall.CanPress("obj_entryhall_clk_chandelier")) << "its gate leads in";
    DoStep(hall, poker_first ? "get_hatchelement4" : "get_poker");
    EXPECT_EQ(hall.Remark(), poker_first ? "bbt_get_hatchelement4_done" : "bbt_get_poker_done")
        << "the last find says what it is, over the closing zone";
    EXPECT_THAT(hall.Zones(), IsEmpty());
    EXPECT_FALSE(hall.Exists("gzz_entryhall_chandelier"));
    EXPECT_EQ(RemarkOn(hall, "obj_entryhall_clk_chandelier"), "bbt_entryhall_chandelier")
        << "emptied, it still says what it is";
    hall.Restart();
    EXPECT_EQ(RemarkOn(hall, "obj_entryhall_clk_chandelier"), "bbt_entryhall_chandelier");
    EXPECT_THAT(hall.Inventory(), testing::IsSupersetOf({"inv_poker", "inv_hatchelement4"}));
    EXPECT_THAT(hall.Misses(), IsEmpty());
  }
}

// The bucket of water puts out the fire that bars the stairs, and where it burned the way up opens; the
// room's ambience loses the fire.
TEST(EntryHall, TheBucketPutsTheFireOutAndOpensTheWayUp) {
  CastlePlayer hall("entryhall", {"see_ignition", "get_bucketwithwater"});
  EXPECT_FALSE(hall.CanPress("grm_entryhall_hall4"));
  const Vec2 fire = hall.Center("gzz_entryhall_fire");
  DoStep(hall, "use_bucketwithwater");
  EXPECT_THAT(hall.Zones(), IsEmpty());
  EXPECT_FALSE(hall.Exists("gzz_entryhall_fire"));
  EXPECT_FALSE(hall.Exists("obj_entryhall_fire"));
  EXPECT_TRUE(hall.CanPress("grm_entryhall_hall4"));
  EXPECT_THAT(hall.Inventory(), Not(Contains("inv_bucketwithwater")));
  hall.LookAt("fire-out");
  hall.Restart();
  EXPECT_TRUE(hall.CanPress("grm_entryhall_hall4"));
  EXPECT_FALSE(hall.Exists("obj_entryhall_fire"));
  EXPECT_TRUE(hall.Drive().Audio().IsLooping("aud_entryhall_env"));
  EXPECT_FALSE(hall.Drive().Audio().IsLooping("aud_fire_hall_env")) << "the fire is out";
  hall.ClickAt(fire);
  hall.Settle();
  EXPECT_EQ(hall.Room(), "rm_hall4") << "the fire burned at the foot of the stairs";
  EXPECT_THAT(hall.Misses(), IsEmpty());
}

// What the spirit book gives shows on its picture in the hall, and its way in, which names it, goes with the
// last of it.
TEST(EntryHall, TheSpiritBooksPictureFollowsTheBook) {
  CastlePlayer hall("entryhall", {"use_insecticide", "get_hatchelement1", "get_miraclemagnifier"});
  EXPECT_FALSE(hall.Exists("spr_entryhall_book_web"));
  EXPECT_FALSE(hall.Exists("spr_entryhall_book_angel"));
  EXPECT_FALSE(hall.Exists("spr_entryhall_book_magnifier"));
  EXPECT_TRUE(hall.CanPress("grm_entryhall_book4"));
  // Its way in names it.
  hall.Drive().Move(*hall.Drive().Point("grm_entryhall_book4"));
  hall.Wait(0.5);
  EXPECT_EQ(hall.Drive().Object("txt_int_popup").Get("text").Text(), "pop_book4");
  EXPECT_THAT(hall.Misses(), IsEmpty());
  hall.Click("grm_entryhall_book4");
  hall.Settle();
  DoStep(hall, "get_recipe");
  EXPECT_EQ(hall.Room(), "rm_entryhall");
  EXPECT_FALSE(hall.Exists("grm_entryhall_book4"));
  EXPECT_FALSE(hall.Exists("spr_entryhall_book_recipe"));
  hall.LookAt("book-emptied");
  EXPECT_THAT(hall.Misses(), IsEmpty());
}

// The brass owl and the torch, drawn to look at, say so when pressed.
TEST(EntryHall, TheOwlAndTheTorchSayWhatTheyAre) {
  for (const bool wide : {false, true}) {
    for (const char* thing : {"owl", "torch"}) {
      SCOPED_TRACE(engine::Format("{}, {}", thing, wide ? "wide" : "narrow"));
      CastlePlayer hall("entryhall", {"see_ignition"}, wide);
      EXPECT_EQ(RemarkOn(hall, engine::Format("obj_entryhall_clk_{}", thing)),
                engine::Format("bbt_entryhall_{}", thing));
      EXPECT_THAT(hall.Zones(), IsEmpty());
    }
  }
}

// The cellar, once its bucket is out, says that it is empty; before, its hatch leads to the lock.
TEST(EntryHall, TheEmptiedCellarSaysSo) {
  CastlePlayer hall("entryhall", {"see_ignition", "get_bucket"});
  EXPECT_FALSE(hall.Exists("gmg_entryhall_hatchroom"));
  EXPECT_EQ(RemarkOn(hall, "obj_entryhall_clk_cellar"), "bbt_entryhall_cellar");
  EXPECT_THAT(hall.Zones(), IsEmpty());
  CastlePlayer before("entryhall", {"see_ignition", "win_hatchroom"});
  EXPECT_FALSE(before.CanPress("obj_entryhall_clk_cellar"));
}

// What lies about to be looked at, in a close-up or in the spirit book's room, answers a press with a word
// and opens nothing.
TEST(EntryHall, WhatLiesAboutSaysWhatItIs) {
  const struct {
    const char* way_in;  // a zone, or the door to the book's room
    const char* object;
    const char* line;
  } cases[] = {
      {"zz_bookshelf", "obj_bookshelf_clk_stacks", "bbt_bookshelf_stacks"},
      {"zz_bookshelf", "obj_bookshelf_clk_stacks2", "bbt_bookshelf_stacks"},
      {"zz_bookshelf", "obj_bookshelf_clk_quill", "bbt_bookshelf_quill"},
      {"zz_bookshelf", "obj_bookshelf_clk_candle", "bbt_bookshelf_candle"},
      {"grm_entryhall_book4", "obj_book4_clk_scroll", "bbt_book4_scroll"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    CastlePlayer hall("entryhall", {"see_ignition", "opn_book4"});
    if (std::string_view(c.way_in).starts_with("zz_")) {
      OpenZone(hall, c.way_in);
    } else {
      hall.Click(c.way_in);
      hall.Settle();
    }
    const Names zones = hall.Zones();
    EXPECT_EQ(RemarkOn(hall, c.object), c.line);
    EXPECT_EQ(hall.Zones(), zones);
  }
}

// The poker, with nothing in the hall left for it, is told so by whatever it is let go on: the cold hearth,
// the emptied chandelier, the floor; and it goes back to the bar.
TEST(EntryHall, WhatTheHallHasNoUseForIsToldSoWhereItIsLetGo) {
  Player hall(SavedAfter(CHAPTER_EXT, {"get_poker", "get_hatchelement4"}, "rm_entryhall"), "levelext");
  hall.Settle();
  const Vec2 flagstones{760, 640};  // by the rug
  const struct {
    std::function<Vec2()> at;
    const char* said;
  } cases[] = {
      {[&] { return hall.Center("obj_entryhall_hearth"); }, "bbt_entryhall_hearth_refuse"},
      {[&] { return hall.Center("obj_entryhall_clk_chandelier"); }, "bbt_entryhall_chandelier_refuse"},
      {[&] { return hall.Center("obj_entryhall_tapestry"); }, "bbt_entryhall_tapestry_refuse"},
      {[&] { return flagstones; }, "bbt_entryhall_refuse_poker"},
  };
  for (const auto& [at, said] : cases) {
    SCOPED_TRACE(said);
    EXPECT_EQ(AnswerToDrop(hall, "inv_poker", at()), said);
    EXPECT_THAT(hall.Inventory(), Contains("inv_poker"));
    EXPECT_THAT(hall.Zones(), IsEmpty());
  }
}

// A loupe still out when the player leaves the room, by a quick press on the way out, goes back to the bar
// and can be taken again.
TEST(EntryHall, TheLoupeGoesBackToTheBarWhenTheRoomIsLeft) {
  CastlePlayer hall("entryhall", {"get_miraclemagnifier"}, false);
  hall.Click("inv_miraclemagnifier");
  hall.Click("grm_entryhall_summercastle4");
  hall.Settle();
  ASSERT_EQ(hall.Room(), "rm_summercastle4");
  hall.Wait(0.5);
  EXPECT_TRUE(hall.CanPress("inv_miraclemagnifier"));
  EXPECT_FALSE(hall.Sees("obj_levelext_inv_magnifier"));
  hall.Click("grm_summercastle4_entryhall");
  hall.Settle();
  hall.Click("inv_miraclemagnifier");
  const Vec2 flower = hall.Center("anm_entryhall_wonderfulflower1");
  hall.Drive().Move(flower);
  hall.Wait(0.1);
  hall.ClickAt(flower);
  hall.Settle();
  EXPECT_TRUE(hall.Done("get_wonderfulflower1"));
}

// The first flower hides by the spirit book's lectern until the magnifier's lens passes over it. Found after
// a look that missed, it flies to the bar in sight, and the miss's line goes with the find.
TEST(EntryHall, TheLoupeFindsTheFirstFlower) {
  // A bar fuller than its slots, so that the flower lands beyond those in sight.
  CastlePlayer hall("entryhall",
                    {"get_miraclemagnifier", "get_poker", "get_bucket", "get_sharpknife",
                     "get_omniscienceamulet", "get_recipe"},
                    false);
  EXPECT_FALSE(hall.Sees("spr_entryhall_wonderfulflower1"));
  const Vec2 flower = hall.Center("anm_entryhall_wonderfulflower1");
  const auto look = [&](Vec2 at) {
    ShowItem(hall, "inv_miraclemagnifier");
    hall.Click("inv_miraclemagnifier");
    hall.Drive().Move(at);
    hall.Wait(0.1);
    if (at == flower) hall.Look("entryhall-loupe-1024");
    hall.ClickAt(at);
  };
  EXPECT_EQ(Answer(hall,
                   [&] {
                     look({flower.x + 300, flower.y + 150});
                   }),
            "bbt_miraclemagnifier_nothing_yet");
  ASSERT_FALSE(Shown(hall).empty());
  look(flower);
  bool flew = false;
  for (int tick = 0; tick < 40 && !flew; ++tick) {
    hall.Wait(0.05);
    flew = hall.Sees("inv_wonderfulflower1_morph");
  }
  EXPECT_TRUE(flew) << "the flower flies to the bar";
  hall.Settle();
  EXPECT_EQ(Shown(hall), "bbt_wonderfulflower1_taken")
      << "the find says what it is, in place of the miss's line";
  ShowItem(hall, "inv_wonderfulflower1");  // by its arrow, if the bar had no room for it in view
  EXPECT_TRUE(hall.CanPress("inv_wonderfulflower1")) << "the bar shows what it was given";
  EXPECT_TRUE(hall.Done("use_miraclemagnifier1"));
  EXPECT_TRUE(hall.Done("get_wonderfulflower1"));
  EXPECT_THAT(hall.Inventory(), testing::IsSupersetOf({"inv_wonderfulflower1", "inv_miraclemagnifier"}));
  EXPECT_FALSE(hall.Exists("anm_entryhall_wonderfulflower1"));
  hall.Restart();
  EXPECT_FALSE(hall.Exists("anm_entryhall_wonderfulflower1"));
  EXPECT_THAT(hall.Inventory(), Contains("inv_wonderfulflower1").Times(1));
  EXPECT_THAT(hall.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play::levelext
