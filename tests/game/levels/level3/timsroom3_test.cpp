/*
 * Plays chapter 3's opening room through a scripted player and checks what is seen, carried and
 * recorded there. Each test builds driver options around a saved game, hands them to a Player and
 * then presses, drags and waits before it checks. The saves stand either at the end of chapter 2,
 * to test how the story crosses over, or inside chapter 3, to test what a load brings back. A
 * shared catalogue supplies the rooms, and one test extends a copy of it to play the crossing
 * itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "game/kernel/level.h"
#include "game/levels/level2/progress_graph.h"
#include "game/levels/level3/chapter3.h"
#include "game/levels/level3/rooms.h"
#include "game/story/chapter_level.h"
#include "game/story/hand_over.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Built on the first call and kept for the whole run, because the driver options hold a plain
// pointer to it. It is handed out const, so a test that needs more levels has to copy it.
const game::Catalogue& WithMagicGame() {
  static const game::Catalogue catalogue = level3::Chapter3Of(
      {{"rm_timsroom3", game::level3::MakeTimsRoom3}, {"mg_magicmg", level3::Awaited("mg_magicmg")}});
  return catalogue;
}

// Chapter 2's last scene leaves the chapter state pointing here, with nothing of chapter 3 done yet.
drive::DriverOptions HandedOver(bool collectors, const Names& done_in_chapter2 = {}) {
  // The chapter's last step goes in after the extras: {"get_collect_morph_item_2_6"} becomes that
  // step followed by CHAPTER_2.last_step.
  Names done = done_in_chapter2;
  done.push_back(CHAPTER_2.last_step);
  drive::DriverOptions options = SavedAfter(CHAPTER_2, done, "rm_timsroom3");
  // This has to be a reference: the chapter is written through it into the profile that the
  // options carry, and a copied Value would leave the save as it was.
  Value& state = (*options.profile)["progress"]["std"]["common"];
  state["chapter"] = "level3";
  options.facts.collectors_edition = collectors;
  options.catalogue = &WithMagicGame();
  return options;
}

// Chapter 2's last scene, cut short: a press on it hands the story over as the scene's finale does.
class LastScene : public game::Room {
 public:
  // The group is made first, since the sprite below gives the group's name as its third argument.
  // The press handler keeps a reference to the level, so the level must outlive the room's scene.
  explicit LastScene(game::Level& level) : Room(level, "ho_fieldremoval") {
    scene.Create(game::Kind::GROUP, Name());
    scene.Create(game::Kind::SPRITE, "spr_fieldremoval_end", Name())
        .SetRes("assets/levels/common/fx/dot")
        .SetPos(engine::FIELD_CENTER)
        .SetSize(engine::Vec2{200, 200})
        .SetInput(true)
        .OnPress([&level] { game::HandOver(level, {.room = "rm_timsroom3", .chapter = "level3"}); });
  }

  // The constructor has already given the sprite its picture, place and size, so there is no
  // layout to supply and nothing left for Init.
  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {}
};

// Plays the real crossing, where the other tests start from a save already moved to chapter 3. The
// player starts in level2, and one press must change level, room and chapter record while keeping
// the steps done before.
TEST(TimsRoom3, ChapterTwosHandOverStartsTheChapterHere) {
  // A copy, so that the level2 added below does not reach the catalogue the other tests share. It
  // is declared before the player, and so outlives it.
  game::Catalogue catalogue = WithMagicGame();
  const game::RoomList last{
      {"ho_fieldremoval", [](game::Level& level) { return std::make_unique<LastScene>(level); }}};
  catalogue.levels["level2"] = game::MakeChapter({.name = "level2",
                                                  .start_room = "ho_fieldremoval",
                                                  .room_names = catalogue.AddRooms(last),
                                                  .progress_names_room = game::level2::ProgressGraph()},
                                                 nullptr);
  drive::DriverOptions options = SavedAfter(CHAPTER_2, {"use_magicscepter"}, "ho_fieldremoval");
  options.catalogue = &catalogue;
  Player player(options, "level2");
  player.Click("spr_fieldremoval_end");
  // The level changes some time after the press, so this waits for it, and ASSERT stops the test
  // if it doesn't come: the checks below would mean nothing in the old level.
  ASSERT_TRUE(player.Await([&player] { return player.Level() == "level3"; }, 30));
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_timsroom3");
  EXPECT_THAT(player.Inventory(), ElementsAre("inv_brush", "inv_locket"));
  EXPECT_TRUE(player.Done("use_magicscepter"));
  EXPECT_TRUE(player.Done("beg_level3"));
  EXPECT_EQ(player.Record("common").Get("chapter").Text(), "level3");
}

// Both editions must open alike but for the morphing object, which belongs to the collector's
// edition.
TEST(TimsRoom3, TheChapterStartsWhereChapterTwoLeftOffWithThePetTheBrushAndTheLocket) {
  for (const bool collectors : {true, false}) {
    SCOPED_TRACE(collectors ? "collector's edition" : "standard edition");
    Player player(HandedOver(collectors), "level3");
    player.Wait(2);
    EXPECT_EQ(player.Room(), "rm_timsroom3");
    EXPECT_THAT(player.Inventory(), ElementsAre("inv_brush", "inv_locket"));
    EXPECT_TRUE(player.Sees("int_pet"));
    for (const char* step : {"beg_level3", "opn_timsroom3", "opn_village3", "opn_house3"}) {
      EXPECT_TRUE(player.Done(step)) << step;
    }
    // Chapter 2's records are kept beside the new ones.
    EXPECT_TRUE(player.Done(CHAPTER_2.last_step));
    EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_phrase_outro_lvl2");
    EXPECT_EQ(player.Sees("obj_timsroom3_morph"), collectors);
    EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_tention4_mus"), 1);
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The morphing object is the one of chapter 2's Tim's room: caught there, it is gone here.
TEST(TimsRoom3, AMorphingObjectCaughtInChapterTwoStaysCaught) {
  // The collector's edition is asked for on purpose: in the standard one the object is missing
  // anyway, and the check would prove nothing.
  Player player(HandedOver(true, {"get_collect_morph_item_2_6"}), "level3");
  player.Wait(2);
  EXPECT_FALSE(player.Exists("obj_timsroom3_morph"));
}

// Both widths and both editions, the dialogue heard out or skipped at its first phrase: the locket is
// refused before Grandmother has spoken, and taken after, into the flood-fill game.
TEST(TimsRoom3, GrandmotherSpeaksAndTheLocketLeadsIntoItsGame) {
  struct Way {
    bool collectors;
    int width;
    bool skips;
  };
  // Two runs cover both values of all three settings: collector's, wide and heard out, then
  // standard, narrow and skipped. Other pairings are not tried.
  for (const Way way : {Way{true, engine::WIDE_WIDTH, false}, Way{false, engine::NARROW_WIDTH, true}}) {
    SCOPED_TRACE(way.collectors ? "collector's edition" : "standard edition");
    drive::DriverOptions options = HandedOver(way.collectors);
    options.width = way.width;
    Player player(options, "level3");
    player.skips_scenes = way.skips;
    player.Wait(2);
    player.Look(engine::Format("timsroom3-start-{}", way.width));

    player.Click("obj_timsroom3_use_locket");
    player.Wait(1);
    EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_timsroom3_use_locket");
    // The drop comes before the talk, so the step must stay undone and the locket must return to
    // the bar.
    player.Drag("inv_locket", "obj_timsroom3_use_locket");
    player.Settle();
    EXPECT_FALSE(player.Done("use_locket"));
    EXPECT_THAT(player.Inventory(), ElementsAre("inv_brush", "inv_locket"));

    if (way.skips) {
      DoStep(player, "see_saved");
    } else {
      // Grandmother herself takes the press, as well as the space about her.
      player.Click("obj_timsroom3_clk_saved_pers");
      // Long enough for the talk to begin, yet before Settle plays it through, so the check
      // catches a remark left hanging over it.
      player.Wait(0.8);
      EXPECT_EQ(Shown(player), "") << "the locket's word stayed up over the talk";
      player.Look(engine::Format("timsroom3-saved-{}", way.width));
      player.Settle();
    }
    EXPECT_TRUE(player.Done("see_saved"));
    EXPECT_FALSE(player.Exists("obj_timsroom3_clk_saved"));
    // Skipping at the first phrase means this voice is not played at all; heard out, it plays
    // once.
    EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_saved_3_voc"), way.skips ? 0 : 1);
    EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_phrase_after_saved");
    EXPECT_TRUE(player.Sees("anm_timsroom3_pers"));

    DoStep(player, "use_locket");
    player.Settle();
    EXPECT_TRUE(player.Done("use_locket"));
    EXPECT_EQ(player.Room(), "mg_magicmg");
    EXPECT_THAT(player.Inventory(), ElementsAre("inv_brush"));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The room is the backdrop of Grandmother's talk: its morphing object waits while she speaks, and goes on
// changing once she has done.
TEST(TimsRoom3, GrandmothersTalkHoldsTheRoomBehindItStill) {
  Player player(HandedOver(true), "level3");
  player.Wait(2);
  const engine::Object morph = player.Drive().GetEngine().scene["obj_timsroom3_collect_morph_item"];
  std::set<double> looks;
  // Notes the object's alpha at every tick. The set keeps distinct values, so an alpha held at 0.4
  // for eight seconds leaves one entry, while a changing one leaves several.
  player.on_tick = [&] { looks.insert(morph->alpha); };
  player.Click("obj_timsroom3_clk_saved_pers");
  player.Wait(0.8);
  ASSERT_TRUE(player.Sees("obj_int_dialog_character"));
  // Drops the values gathered before the talk was up, when the object was still free to change.
  looks.clear();
  player.Wait(8);
  // Exactly one, not at most one: an empty set would mean that no tick was recorded.
  EXPECT_EQ(looks.size(), 1u) << "the backdrop changed under the talk";
  player.Settle();
  EXPECT_TRUE(player.Done("see_saved"));
  looks.clear();
  player.Wait(8);
  // The hook refers to looks, which is declared after the player and so is destroyed before it.
  // Clearing the hook keeps a late tick from touching a dead set.
  player.on_tick = {};
  EXPECT_GT(looks.size(), 1u) << "the morphing object stood still after the talk";
}

// The chapter's sheet of the map, with the player in Tim's room; the temple and its halls are still under
// cloud.
TEST(TimsRoom3, TheMapOpensOnTheChaptersSheet) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    drive::DriverOptions options = HandedOver(true);
    options.width = width;
    Player player(options, "level3");
    player.Wait(2);
    player.Click("spr_int_button_map_button");
    player.Wait(2.5);
    player.Look(engine::Format("timsroom3-map-{}", width));
    EXPECT_TRUE(player.Sees("obj_map_screen_3"));
    EXPECT_FALSE(player.Sees("obj_map_screen_2"));
    EXPECT_TRUE(player.Sees("spr_map_screen_3_timsroom3_unlock"));
    EXPECT_TRUE(player.CanPress("obj_map_screen_3_timsroom3_marker"));
    EXPECT_TRUE(player.Sees("anm_map_screen_3_templeofelements_clouds"));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The save names the locket's step alone, yet the talk's press area must be gone too, and the
// locket must show in its place. The game is not won, so its gate still lets the player in.
TEST(TimsRoom3, ALoadAfterTheLocketLeavesTheGameOpenUntilItIsWon) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    drive::DriverOptions options = SavedAfter(CHAPTER_3, {"use_locket"}, "rm_timsroom3");
    options.catalogue = &WithMagicGame();
    options.width = width;
    Player player(options, "level3");
    player.Wait(2);
    player.Look(engine::Format("timsroom3-after-locket-{}", width));
    EXPECT_THAT(player.Inventory(), ElementsAre("inv_brush"));
    EXPECT_TRUE(player.Sees("int_pet"));
    EXPECT_FALSE(player.Exists("obj_timsroom3_use_locket"));
    EXPECT_FALSE(player.Exists("obj_timsroom3_clk_saved"));
    EXPECT_TRUE(player.Sees("spr_timsroom3_locket_set"));
    player.Click("gmg_timsroom3_magicmg");
    player.Settle();
    EXPECT_EQ(player.Room(), "mg_magicmg");
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The map's locks on these rooms are not saved, so it is the room that keeps the won game shut.
TEST(TimsRoom3, AWonFloodFillGameIsNotEnteredAgain) {
  Player player(InChapter3(SavedAfter(CHAPTER_3, {"win_magicmg"}, "rm_timsroom3")), "level3");
  player.Wait(2);
  EXPECT_EQ(player.Room(), "rm_timsroom3");
  EXPECT_FALSE(player.Exists("gmg_timsroom3_magicmg"));
  // The way to the house still takes a press, which shows that the room is up and that the game's
  // gate alone is missing.
  EXPECT_TRUE(player.CanPress("grm_timsroom3_house3"));
}

}  // namespace
}  // namespace play
