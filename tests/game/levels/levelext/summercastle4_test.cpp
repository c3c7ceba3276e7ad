#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/notices.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "game/catalogue/full_catalogue.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/level.h"
#include "game/kernel/progress.h"
#include "game/kernel/room.h"
#include "game/levels/levelext/arbor_aim.h"
#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/levelext.h"
#include "game/levels/levelext/rooms.h"
#include "game/levels/menu/menu_fixture.h"
#include "game/rules/gates.h"
#include "support/front_end.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr char ROOM[] = "rm_summercastle4";
constexpr char SKIP[] = "obj_int_dialog_video_skip";
constexpr char SIGHT[] = "spr_arbor_aim";
const Names OPENED{"see_introext", "see_danger"};

// The arbor's hidden-object scene, cut short: a press on it wins it, hands out its light crystal and goes
// back, as the scene's own ending does.
class ArborSceneStandIn : public game::Room {
 public:
  explicit ArborSceneStandIn(game::Level& level) : Room(level, "ho_arborho") {
    scene.Create(game::Kind::GROUP, Name());
    scene.Create(game::Kind::SPRITE, "spr_arborho_end", Name())
        .SetRes("assets/levels/common/fx/dot")
        .SetPos(engine::FIELD_CENTER)
        .SetSize(engine::Vec2{200, 200})
        .SetInput(true)
        .OnPress([&level] {
          level.progress.SetEventDone("win_arborho");
          level.event_queue.CallEventHandler("win_arborho");
          level.interface.InventoryItemAdd("inv_lightcrystal");
          level.gates.GotoRm("summercastle4");
        });
  }

  Layout GetLayout(const std::string&) const override { return {}; }
  void Init() override {}
};

const game::Catalogue& Castle() {
  static const game::Catalogue catalogue = levelext::ChapterExtOf({
      {ROOM, game::levelext::MakeSummerCastle4},
      {"ho_arborho", [](game::Level& level) { return std::make_unique<ArborSceneStandIn>(level); }},
      {"rm_entryhall", StandIn("entryhall", "summercastle4", {"poker", "bucket"})},
      {"rm_book4", StandIn("book4", "entryhall", {"miraclemagnifier"})},
  });
  return catalogue;
}

class InCastle : public levelext::RoomPlayer {
 public:
  explicit InCastle(const Names& done, int width = engine::WIDE_WIDTH)
      : RoomPlayer(Castle(), "summercastle4", done, width) {}
};

drive::DriverOptions Start() {
  drive::DriverOptions options = SavedAfter(CHAPTER_EXT, {}, ROOM);
  options.catalogue = &Castle();
  options.width = engine::WIDE_WIDTH;
  return options;
}

// A player at the chapter's very start, before the intro has begun.
class AtTheStart : public Player {
 public:
  AtTheStart() : Player(Start(), "levelext") {}
};

Value Probe(Player& player, const std::string& object) { return player.Drive().Object(object); }

double Red(Player& player, const std::string& object) {
  return Probe(player, object).Get("tint").At(0).Number().value_or(-1);
}

void DragTo(Player& player, const std::string& item, const std::string& target) {
  ShowItem(player, item);
  player.Drag(item, target);
  player.Settle();
}

// The intro plays by itself on the first visit, over a court that brightens from black; watched or skipped,
// its ending sets the chapter up once, and the HUD that it covered comes back. The danger scene hides the
// gates and the HUD.
TEST(SummerCastle4, TheOpeningScenesSetTheChapterUpWatchedOrSkipped) {
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "watched");
    AtTheStart player;
    // From the first frame the bar and its buttons keep off the black court, and do not show through the
    // film as it fades in.
    for (const double at : {0.0, 0.1, 0.2}) {
      player.Wait(at == 0 ? 0 : 0.1);
      EXPECT_FALSE(player.Sees("int_pet")) << at;
      EXPECT_FALSE(player.Sees("obj_int_button_map_button")) << at;
    }
    player.Wait(0.8);
    EXPECT_TRUE(player.Sees("vid_summercastle4_introext"));
    if (!skipped) player.Look("summercastle4-intro");
    EXPECT_LT(Red(player, ROOM), 0.5);
    EXPECT_FALSE(player.Sees("int_pet"));  // the film covers the screen, and the HUD makes way
    if (skipped) {
      player.Click(SKIP);
      player.Wait(0.5);
      EXPECT_FALSE(Probe(player, "vid_summercastle4_introext").Get("playing").IsSet());
    }
    player.Settle();
    // Long past the video's end nothing of its ending comes again.
    player.Wait(20);
    EXPECT_TRUE(player.Done("see_introext"));
    EXPECT_EQ(Red(player, ROOM), 1);
    EXPECT_TRUE(player.Sees("int_pet"));
    EXPECT_EQ(player.Record("task_current").Text(), "get_castle_ext");
    const Value diary = player.Record("common").Get("diary");
    EXPECT_EQ(diary.Get("max").Int(), 1);
    EXPECT_THAT(OpenSteps(player), Not(Contains("get_scythe")));

    player.Click("obj_summercastle4_clk_danger");
    player.Wait(2);
    if (!skipped) player.Look("summercastle4-danger");
    EXPECT_FALSE(player.Sees("obj_summercastle4_gates"));
    EXPECT_FALSE(player.Sees("int_pet"));
    EXPECT_FALSE(player.Sees("obj_int_button_menu"));  // nothing of the HUD lies over the film
    if (skipped) player.Click(SKIP);
    player.Settle();
    EXPECT_TRUE(player.Done("see_danger"));
    EXPECT_TRUE(player.Sees("obj_summercastle4_gates"));
    EXPECT_TRUE(player.Sees("int_pet"));
    EXPECT_TRUE(player.Sees("obj_int_button_menu"));
    EXPECT_FALSE(player.Exists("obj_summercastle4_clk_danger"));
    EXPECT_THAT(OpenSteps(player), Contains("get_scythe"));
    EXPECT_THAT(player.Misses(), IsEmpty());

    player.Restart();
    EXPECT_EQ(Red(player, ROOM), 1);
    EXPECT_FALSE(player.Sees("vid_summercastle4_introext"));
    EXPECT_FALSE(player.Exists("obj_summercastle4_clk_danger"));
  }
}

// A game left during the intro sees it again.
TEST(SummerCastle4, TheIntroComesBackUntilItHasBeenSeen) {
  AtTheStart player;
  player.Wait(2);
  player.Restart();
  player.Wait(1);
  EXPECT_TRUE(player.Sees("vid_summercastle4_introext"));
  EXPECT_FALSE(player.Done("see_introext"));
}

// The whole room by pointer: the cat freed and diving for her pattern, the aiming game, the amulet on the
// arbor's door, the crystal against the demon, the poker under the fountain's stone, and the wheel.
TEST(SummerCastle4, TheWholeRoomIsPlayedByPointer) {
  for (const int width : {engine::WIDE_WIDTH, engine::NARROW_WIDTH}) {
    SCOPED_TRACE(width);
    InCastle player(OPENED, width);
    player.LookAt("start");
    for (const char* zone : {"zz_wheelbarrow", "zz_arbor", "zz_demon", "zz_fountain", "zz_thicket4"})
      player.LookAt(zone, zone);

    // The changeling is caught by a press in its ordinary shape as well as in its changed one.
    EXPECT_TRUE(
        player.Await([&] { return player.ShownAlpha("spr_summercastle4_collect_morph_item") < 0.01; }));
    Collect(player, "spr_summercastle4_collect_morph_item");
    Collect(player, "spr_summercastle4_collect_item");
    EXPECT_TRUE(player.Done("get_collect_morph_item_4_1"));
    EXPECT_TRUE(player.Done("get_collect_item_4_2"));
    EXPECT_FALSE(player.Exists("obj_summercastle4_morph"));
    player.Do({"get_scythe", "get_axe4", "get_bag", "get_bagpattern1", "get_book1"});
    EXPECT_THAT(player.Inventory(), Contains("inv_axe4"));
    EXPECT_FALSE(player.Exists("spr_summercastle4_wheelbarrow_skythe"));

    // The crossbow takes the candle along, and she says so.
    player.Do({"get_crossbow"});
    EXPECT_TRUE(player.Done("get_candle"));
    EXPECT_THAT(player.Inventory(), Contains("inv_candle"));
    EXPECT_EQ(player.Remark(), "bbt_arbor_candle_too");

    // The cat is caught until the scythe frees her. A press on her, or the scythe let go on her, says where
    // she is held and what cuts her loose; freed, she says so, and what she said before goes. The thicket
    // closes once she and the arrows are out.
    EXPECT_EQ(AnswerToDrop(player, "inv_scythe", player.Center("obj_cat_clk_lock")), "bbt_refuse_cat_lock");
    EXPECT_EQ(RemarkOn(player, "obj_cat_clk_lock"), "bbt_cat_lock");
    EXPECT_THAT(player.Inventory(), Contains("inv_scythe"));
    player.Do({"use_scythe"});
    EXPECT_TRUE(player.Done("get_pet"));
    EXPECT_EQ(Shown(player), "bbt_thicket4_pet_freed");
    player.Do({"get_arrows"});
    EXPECT_FALSE(player.Exists("gzz_summercastle4_thicket4"));
    player.Do({"use_pet1"});
    EXPECT_TRUE(player.Done("get_bagpattern2"));
    EXPECT_THAT(player.Inventory(), Contains("inv_bagpattern2").Times(1));

    player.Do({"use_arrows", "get_chargedcrossbow", "use_chargedcrossbow", "win_arbor"});
    EXPECT_TRUE(player.Done("get_bagpattern3"));
    EXPECT_TRUE(player.Sees("spr_summercastle4_arbor_mmg")) << "the target stays on the statue";
    player.Do({"use_bagpattern1", "use_bagpattern2", "use_bagpattern3"});
    player.Click("spr_deploy_inv_bag_arboramulet");
    player.Settle();
    player.Do({"use_arboramulet"});
    EXPECT_FALSE(player.Exists("gzz_summercastle4_arbor"));
    EXPECT_TRUE(player.CanPress("gho_summercastle4_arborho"));
    // The court's little door beside the arch opens where the close-up's did, and the statue keeps its
    // target.
    EXPECT_FALSE(player.Exists("spr_summercastle4_arbor_door"));
    EXPECT_TRUE(player.Sees("spr_summercastle4_ho"));
    EXPECT_TRUE(player.Sees("spr_summercastle4_arbor_mmg"));
    EXPECT_LT(player.Center("spr_summercastle4_ho").x, player.Center("spr_summercastle4_arbor_mmg").x - 60)
        << "the doorway stands in the arch, where the statue is";
    player.LookAt("arbor-open");

    player.Click("gho_summercastle4_arborho");
    player.Settle();
    player.Click("spr_arborho_end");
    player.Settle();
    EXPECT_EQ(player.Room(), ROOM);
    EXPECT_FALSE(player.Exists("gho_summercastle4_arborho"));
    EXPECT_TRUE(player.Sees("spr_summercastle4_ho")) << "the door that was opened stays open";
    player.Do({"use_lightcrystal"});
    // The door began while the demon's zone held the room still, and swung once the zone had closed.
    EXPECT_GT(Probe(player, "anm_summercastle4_door_open").Get("frame").Int().value_or(0), 0);
    EXPECT_FALSE(player.Exists("gzz_summercastle4_demon"));
    EXPECT_FALSE(player.Exists("obj_summercastle4_demon"));
    EXPECT_TRUE(player.CanPress("grm_summercastle4_entryhall"));
    EXPECT_FALSE(player.Locked());

    player.Click("grm_summercastle4_entryhall");
    player.Settle();
    player.Do({"get_poker", "use_poker"});
    EXPECT_TRUE(player.Done("get_wheel"));
    EXPECT_EQ(Shown(player), "bbt_fountain_wheel_freed") << "the wheel comes up with a word";
    EXPECT_THAT(player.Inventory(), Contains("inv_poker"));  // the hall wants it later
    Collect(player, "spr_fountain_collect");
    EXPECT_FALSE(player.Exists("gzz_summercastle4_fountain"));
    player.Do({"use_wheel"});
    EXPECT_FALSE(player.Exists("gzz_summercastle4_wheelbarrow"));
    EXPECT_TRUE(player.CanPress("grm_summercastle4_shore4"));
    player.LookAt("done");
    EXPECT_THAT(player.Misses(), IsEmpty());

    player.Restart();
    EXPECT_TRUE(player.CanPress("grm_summercastle4_shore4"));
    EXPECT_TRUE(player.CanPress("grm_summercastle4_entryhall"));
    for (const char* gone :
         {"gzz_summercastle4_fountain", "gzz_summercastle4_arbor", "gzz_summercastle4_demon",
          "gzz_summercastle4_thicket4", "gho_summercastle4_arborho"})
      EXPECT_FALSE(player.Exists(gone)) << gone;
    EXPECT_GT(Probe(player, "anm_summercastle4_door_open").Get("frame").Int().value_or(0), 0);
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_wheel")));
  }
}

// The magnifier finds the castle's flower; the last of the three found, the potion is the next task.
TEST(SummerCastle4, TheMagnifierTakesTheFlowerAndTheLastOfThreeLeadsToThePotion) {
  InCastle player({"see_introext", "see_danger", "get_miraclemagnifier", "use_miraclemagnifier1",
                   "get_wonderfulflower1", "use_miraclemagnifier3", "get_wonderfulflower3"});
  const Vec2 flower = player.Center("anm_summercastle4_wonderfulflower2");
  player.ClickAt(flower);  // without the loupe, nothing
  player.Settle();
  EXPECT_FALSE(player.Done("get_wonderfulflower2"));
  ShowItem(player, "inv_miraclemagnifier");
  player.Click("inv_miraclemagnifier");
  player.Drive().Move(flower);
  player.Wait(0.1);
  player.ClickAt(flower);
  player.Settle();
  EXPECT_TRUE(player.Done("use_miraclemagnifier2"));
  EXPECT_TRUE(player.Done("get_wonderfulflower2"));
  EXPECT_THAT(player.Inventory(), Contains("inv_wonderfulflower2"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_miraclemagnifier")));
  EXPECT_EQ(player.Record("task_current").Text(), "create_potion_ext");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// What is still in a zone when its step is done goes along first.
TEST(SummerCastle4, AStepTakesAlongWhatStillLiesInItsWay) {
  InCastle player({"see_introext", "see_danger", "get_scythe", "get_poker", "use_poker", "get_wheel"});
  player.Do({"use_wheel"});
  EXPECT_TRUE(player.Done("get_axe4"));
  EXPECT_THAT(player.Inventory(), Contains("inv_axe4"));
}

// The wheelbarrow's close-up draws no wheel until one is put on: it would look mended before it is.
TEST(SummerCastle4, TheWheelbarrowShowsNoWheelUntilOneIsPutOn) {
  InCastle player(
      {"see_introext", "see_danger", "get_scythe", "get_axe4", "get_poker", "use_poker", "get_wheel"});
  const auto wheels = [&] {
    int shown = 0;
    engine::Scene& scene = player.Drive().GetEngine().scene;
    const std::function<void(const std::string&)> count = [&](const std::string& name) {
      if (!scene.Shows(name)) return;
      if (scene[name]->alpha > 0.05 && scene[name]->res == "assets/items/wheel") ++shown;
      for (const std::string& child : scene[name].Children()) count(child);
    };
    count("zz_wheelbarrow");
    return shown;
  };
  OpenZone(player, "zz_wheelbarrow");
  EXPECT_EQ(wheels(), 0);
  player.CloseZones();
  // Let go on the wheelbarrow in the court, the wheel opens its close-up and goes on to the axle.
  ShowItem(player, "inv_wheel");
  player.Drag("inv_wheel", "gzz_summercastle4_wheelbarrow");
  player.Wait(0.5 + 0.5);
  EXPECT_EQ(wheels(), 1) << "on its way to the axle";
  player.Settle();
  EXPECT_TRUE(player.Done("use_wheel"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// Opened with nothing left in it to take, the wheelbarrow says that it wants its wheel; not while it still
// holds something, nor once the wheel is found.
TEST(SummerCastle4, TheEmptiedWheelbarrowSaysItLacksItsWheel) {
  const auto said = [](const Names& done) {
    InCastle player(done);
    OpenZone(player, "zz_wheelbarrow");
    return Shown(player);
  };
  EXPECT_NE(said({"see_introext", "see_danger", "get_scythe"}), "bbt_wheelbarrow_use_wheel");
  EXPECT_EQ(said({"see_introext", "see_danger", "get_scythe", "get_axe4"}), "bbt_wheelbarrow_use_wheel");
  EXPECT_NE(
      said({"see_introext", "see_danger", "get_scythe", "get_axe4", "get_poker", "use_poker", "get_wheel"}),
      "bbt_wheelbarrow_use_wheel");
}

// While the scythe still lies in it, a press on the barrow's handles or its tray says what it lacks.
TEST(SummerCastle4, TheWheelbarrowAnswersAllOver) {
  InCastle player({"see_introext", "see_danger"});
  OpenZone(player, "zz_wheelbarrow");
  for (const Vec2 at : {Vec2{200, -12}, Vec2{160, 130}, Vec2{30, 90}}) {
    SCOPED_TRACE(at.x);
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(player.Center("zz_wheelbarrow") + at); }),
              "bbt_wheelbarrow_use_wheel");
    EXPECT_THAT(player.Zones(), Contains("zz_wheelbarrow"));
  }
}

// The poker is not taken again once the stone is moved; the pet is not after her dive.
TEST(SummerCastle4, DoneUsesAreNotTakenAgain) {
  InCastle player({"see_introext", "see_danger", "get_scythe", "use_scythe", "get_pet", "use_pet1",
                   "get_bagpattern2", "get_poker", "use_poker", "get_wheel"});
  DragTo(player, "inv_poker", "gzz_summercastle4_fountain");
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_THAT(player.Inventory(), Contains("inv_poker"));
}

// The poker frees the wheel while it still rakes: the wheel comes up 1.5 s after the drop and, with the book
// and the coin taken before, the zone closes behind it once it has flown into the bar, so that it is never
// seen over the court's wheelbarrow; the room stays still until the poker is done.
TEST(SummerCastle4, TheWheelComesUpWhileThePokerStillRakes) {
  for (const bool rest_taken : {false, true}) {
    SCOPED_TRACE(rest_taken ? "the book and the coin taken" : "the book and the coin still there");
    Names done{"see_introext", "see_danger", "get_poker"};
    if (rest_taken) done.insert(done.end(), {"get_book1", "get_collect2_obj_29"});
    InCastle player(done);
    OpenZone(player, "zz_fountain");
    ShowItem(player, "inv_poker");
    player.Drag("inv_poker", "obj_fountain_use_poker");
    const double dropped = player.Drive().GetEngine().Time();
    ASSERT_TRUE(player.Await([&] { return player.Sees("spr_fountain_wheel"); }, 5));
    EXPECT_NEAR(player.Drive().GetEngine().Time() - dropped, 1.5, 0.1);
    EXPECT_TRUE(player.Sees("anm_fountain_use_poker"));
    EXPECT_FALSE(player.Done("use_poker"));
    ASSERT_TRUE(player.Await([&] { return player.Done("get_wheel"); }, 5));
    EXPECT_FALSE(player.Done("use_poker")) << "the poker still rakes";
    EXPECT_TRUE(player.Locked());
    EXPECT_THAT(player.Zones(), testing::ElementsAre("zz_fountain")) << "the wheel still flies";
    ASSERT_TRUE(player.Await([&] { return !player.Locked(); }, 5));
    EXPECT_TRUE(player.Done("use_poker"));
    EXPECT_THAT(player.Inventory(), Contains("inv_wheel"));
    player.Await([&] { return player.Zones().empty(); }, 1);
    EXPECT_EQ(player.Zones().empty(), rest_taken);
    EXPECT_EQ(Shown(player), "bbt_fountain_wheel_freed") << "what came up is told, and stays as it closes";
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The poker dropped on the fountain in the court opens it and rakes the wheel up; the fountain, emptied,
// closes itself once the wheel has flown, and what she said of the wheel stays up over the court.
TEST(SummerCastle4, TheWheelsWordOutlastsTheFountainClosingItself) {
  InCastle player({"see_introext", "see_danger", "get_poker", "get_book1", "get_collect2_obj_29"});
  ShowItem(player, "inv_poker");
  player.Drag("inv_poker", "spr_summercastle4_fountain");
  ASSERT_TRUE(player.Await([&] { return player.Done("use_poker") && player.Zones().empty(); }, 6));
  player.Wait(0.5);
  EXPECT_EQ(Shown(player), "bbt_fountain_wheel_freed");
  EXPECT_THAT(player.Inventory(), Contains("inv_wheel"));
}

// The pattern that the cat fetches is taken while she still splashes about; the room stays still until she
// is back, so nothing is pressed while the dive is not yet done.
TEST(SummerCastle4, TheCatsDiveHoldsTheRoomUntilSheIsBack) {
  InCastle player({"see_introext", "see_danger", "get_scythe", "use_scythe", "get_pet"});
  OpenZone(player, "zz_fountain");
  player.Drag("obj_cat_clk_normal", "obj_fountain_use_pet1");
  ASSERT_TRUE(player.Await([&] { return player.Done("get_bagpattern2"); }, 20));
  ASSERT_TRUE(player.Await([&] { return !player.Locked(); }, 5));
  EXPECT_TRUE(player.Done("use_pet1"));
}

// The bucket brought to the fountain, whose water it would seem made for, is told where to fill it.
TEST(SummerCastle4, TheFountainSendsTheBucketToTheSea) {
  for (const Names& done : {Names{"see_introext", "see_danger", "get_bucket"},
                            Names{"see_introext", "see_danger", "get_book1", "get_wheel", "get_bucket"}}) {
    SCOPED_TRACE(done.size());
    InCastle player(done);
    ShowItem(player, "inv_bucket");
    EXPECT_EQ(Answer(player, [&] { player.Drag("inv_bucket", "spr_summercastle4_fountain"); }),
              "bbt_summercastle4_fountain_bucket");
    EXPECT_THAT(player.Inventory(), Contains("inv_bucket"));
  }
  // Up close too, where the cat has already fetched the pattern from the water.
  InCastle player(
      {"see_introext", "see_danger", "get_scythe", "use_scythe", "get_pet", "use_pet1", "get_bucket"});
  OpenZone(player, "zz_fountain");
  ShowItem(player, "inv_bucket");
  EXPECT_EQ(Answer(player, [&] { DragTo(player, "inv_bucket", "obj_fountain_basin"); }),
            "bbt_summercastle4_fountain_bucket");
  EXPECT_THAT(player.Inventory(), Contains("inv_bucket"));
}

// The refusals say what is missing and give the input back; the demon's idle starts again from its start,
// and the stirred thicket settles back into its sway.
TEST(SummerCastle4, EachPlaceSaysWhatItLacks) {
  InCastle player(OPENED);
  levelext::ExpectEachPlaceSaysWhatItLacks(player, {{"zz_fountain", "obj_fountain_use_poker"},
                                                    {"zz_demon", "obj_demon_use_lightcrystal"},
                                                    {"zz_thicket4", "obj_thicket4_use_scythe"},
                                                    {"zz_wheelbarrow", "obj_wheelbarrow_use_wheel"}});
  OpenZone(player, "zz_demon");
  EXPECT_TRUE(player.Sees("anm_demon_demon"));
  player.CloseZones();
  // The stirred thicket sways again at rest, in its own pictures.
  OpenZone(player, "zz_thicket4");
  player.Click("obj_thicket4_use_scythe");
  player.Settle();
  const Value leaves = Probe(player, "anm_thicket4_leafs");
  EXPECT_EQ(leaves.Get("sequence").Text(), "idle");
  EXPECT_TRUE(leaves.Get("playing").IsSet());
  EXPECT_THAT(leaves.Get("res").Text().value_or(""), testing::EndsWith("anims/anm_leafs"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The bolts brought to the crossbow on its bench say that it is to be taken first, not what the statue wants,
// and go back to the bar.
TEST(SummerCastle4, TheBoltsOnTheCrossbowStillOnItsBenchSayToTakeItFirst) {
  InCastle player({"see_introext", "see_danger", "get_scythe", "use_scythe", "get_pet", "get_arrows"});
  OpenZone(player, "zz_arbor");
  DragTo(player, "inv_arrows", "spr_arbor_crossbow");
  EXPECT_EQ(player.Remark(), "bbt_arbor_crossbow_arrows");
  EXPECT_THAT(player.Inventory(), Contains("inv_arrows"));
  EXPECT_FALSE(player.Done("get_crossbow"));
}

// Loaded and left in its close-up as the map opens over it, the crossbow looks ready in the bar; at the
// statue she says that it still waits there to be taken up, not that it wants loading, and it goes back.
TEST(SummerCastle4, TheLoadedCrossbowLeftInItsCloseUpSaysWhereItLies) {
  InCastle player(
      {"see_introext", "see_danger", "get_scythe", "use_scythe", "get_pet", "get_arrows", "get_crossbow"});
  ShowItem(player, "inv_crossbow");
  player.Click("inv_crossbow");
  player.Settle();
  DragTo(player, "inv_arrows", "obj_deploy_inv_crossbow_use_arrows");
  player.Settle();
  ASSERT_TRUE(player.Done("use_arrows"));
  player.Click("int_button_map");
  player.Wait(1);
  player.Drive().Key(engine::KEY_ESCAPE);  // shuts the map
  player.Settle();
  ASSERT_THAT(player.Inventory(), Contains("inv_crossbow"));
  OpenZone(player, "zz_arbor");
  DragTo(player, "inv_crossbow", "anm_arbor_statue");
  EXPECT_EQ(player.Remark(), "bbt_refuse_untaken");
  EXPECT_THAT(player.Inventory(), Contains("inv_crossbow"));
  EXPECT_FALSE(player.Done("use_chargedcrossbow"));
}

// The amulet let into the arbor's door is seen in its hollow, and the leaf that carries it swings away from a
// dark doorway: the closed door and its empty hollow do not stay drawn behind it.
TEST(SummerCastle4, TheArborsDoorSwingsOpenWithItsAmulet) {
  InCastle player({"see_introext", "see_danger", "get_arboramulet"});
  OpenZone(player, "zz_arbor");
  ShowItem(player, "inv_arboramulet");
  player.Drag("inv_arboramulet", "obj_arbor_use_arboramulet");
  ASSERT_TRUE(player.Await([&player] { return player.Sees("anm_arbor_door_open"); }, 3));
  player.Wait(0.6);
  player.LookAt("arbor-door-swinging");
  EXPECT_FALSE(player.Sees("spr_arbor_door")) << "the shut door stays behind the swinging leaf";
  EXPECT_FALSE(player.Sees("obj_arbor_use_arboramulet")) << "the empty hollow stays in the air";
  EXPECT_TRUE(player.Sees("spr_arbor_doorway"));
  player.Settle();
  EXPECT_TRUE(player.Done("use_arboramulet"));
  EXPECT_EQ(Shown(player), "bbt_use_arboramulet_done") << "the door opens with a word";
}

// The castle's walls and towers and the court's two old trees answer a press, instead of nothing.
TEST(SummerCastle4, TheCastleAndTheTreesSayWhatTheyAre) {
  InCastle player({"see_introext", "see_danger"});
  for (const auto& [at, said] : {std::pair{Vec2{519, 100}, "bbt_summercastle4_castle"},
                                 std::pair{Vec2{380, 300}, "bbt_summercastle4_castle"},
                                 std::pair{Vec2{20, 300}, "bbt_summercastle4_tree"},
                                 std::pair{Vec2{1030, 150}, "bbt_summercastle4_tree"}}) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(at); }), said) << at.x << " " << at.y;
  }
}

// The axe head, taken from the barrow, says what it still wants, as its plus shows.
TEST(SummerCastle4, TheAxeHeadTakenSaysItWantsAHandle) {
  InCastle player({"see_introext", "see_danger"});
  OpenZone(player, "zz_wheelbarrow");
  EXPECT_EQ(Answer(player, [&] { player.Click("spr_wheelbarrow_axe4"); }), "bbt_get_axe4_done");
  EXPECT_THAT(player.Inventory(), Contains("inv_axe4"));
}

// Once the garden behind it has given all it held, the little door still answers a press and a drop.
TEST(SummerCastle4, TheOpenDoorOfTheDoneGardenSaysSo) {
  Player court(SavedAfter(CHAPTER_EXT, {"win_arborho", "get_poker"}, ROOM), "levelext");
  court.Settle();
  EXPECT_FALSE(court.Exists("gho_summercastle4_arborho"));
  EXPECT_EQ(Answer(court, [&] { court.Click("obj_summercastle4_clk_garden"); }), "bbt_summercastle4_garden");
  EXPECT_EQ(AnswerToDrop(court, "inv_poker", court.Center("obj_summercastle4_clk_garden")),
            "bbt_summercastle4_garden_refuse");
  EXPECT_THAT(court.Inventory(), Contains("inv_poker"));
}

// Cut, the thicket shows its stems cut short and the pieces on the ground, not the tangle that hung behind
// the cut lianas; so it stays after a load.
TEST(SummerCastle4, TheCutThicketShowsItsCutStems) {
  InCastle player({"see_introext", "see_danger", "get_scythe"});
  OpenZone(player, "zz_thicket4");
  DragTo(player, "inv_scythe", "obj_thicket4_use_scythe");
  ASSERT_TRUE(player.Done("use_scythe"));
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded" : "played");
    if (loaded) {
      player.Restart();
      OpenZone(player, "zz_thicket4");
    }
    EXPECT_TRUE(player.Sees("spr_thicket4_cut"));
    EXPECT_FALSE(player.Sees("anm_thicket4_rearplane"));
  }
}

// The back key waits while the demon flees under the room's own lock: closing its zone then would cut the
// flight short and leave the room locked for good.
TEST(SummerCastle4, TheBackKeyWaitsForTheDemonsFlight) {
  InCastle player({"see_introext", "see_danger", "use_arboramulet"});
  player.Click("gho_summercastle4_arborho");
  player.Settle();
  player.Click("spr_arborho_end");
  player.Settle();
  ASSERT_THAT(player.Inventory(), Contains("inv_lightcrystal"));
  OpenZone(player, "zz_demon");
  ShowItem(player, "inv_lightcrystal");
  player.Drag("inv_lightcrystal", "obj_demon_use_lightcrystal");
  player.Wait(0.3);
  ASSERT_TRUE(player.Locked());
  player.Drive().Key(engine::KEY_ESCAPE);
  player.Settle();
  EXPECT_TRUE(player.Done("use_lightcrystal"));
  EXPECT_FALSE(player.Locked());
  EXPECT_TRUE(player.CanPress("grm_summercastle4_entryhall"));
}

// The sight's gold light, which says that a shot now would hit.
bool SightLit(Player& player) {
  return player.Sees(SIGHT) && Probe(player, "spr_arbor_aim_lit").Get("alpha").Number().value_or(0) > 0.5;
}

// Watched for a few passes, the sight turns at the two borders, a pass apart, and ends each pass at a height
// between the top and the drop.
void ExpectSweep(Player& player) {
  using game::levelext::AimSweep;
  std::vector<double> turns;  // when it reaches a border
  int last_side = 0;
  for (double t = 0; t < 3.5; t += 0.05) {
    const double x = *Probe(player, SIGHT).Get("pos_x").Number();
    const double y = *Probe(player, SIGHT).Get("pos_y").Number();
    EXPECT_GE(y, AimSweep::TOP - 1);
    EXPECT_LE(y, AimSweep::TOP + AimSweep::DROP + 1);
    EXPECT_GE(x, AimSweep::LEFT - 1);
    EXPECT_LE(x, AimSweep::RIGHT + 1);
    const Vec2 off = player.Center(SIGHT) - player.Center("obj_arbor_check_obj");
    const bool far = std::abs(off.x) > 150 || std::abs(off.y) > 150;
    EXPECT_FALSE(far && SightLit(player)) << "lit away from the shield";
    const int side = x < AimSweep::LEFT + 5 ? -1 : x > AimSweep::RIGHT - 5 ? 1 : 0;
    if (side != 0 && side != last_side) turns.push_back(t);
    if (side != 0) last_side = side;
    player.Wait(0.05);
  }
  ASSERT_GE(turns.size(), 3u);
  for (std::size_t k = 1; k < turns.size(); ++k) EXPECT_NEAR(turns[k] - turns[k - 1], AimSweep::PASS, 0.11);
}

// The sight sweeps border to border, each pass ending between the top and the drop; a miss leaves an
// arrow where it showed, a hit wins with its arrow in the target; closed in mid-sweep and opened again, it
// starts afresh at the left.
TEST(SummerCastle4, TheAimingGameIsWonByAGoodShot) {
  InCastle player({"see_introext", "see_danger", "get_crossbow", "get_candle", "get_scythe", "use_scythe",
                   "get_pet", "get_arrows", "use_arrows", "get_chargedcrossbow"});
  // Raised against the demon, it only shows that bolts go through it.
  OpenZone(player, "zz_demon");
  DragTo(player, "inv_chargedcrossbow", "obj_demon_use_lightcrystal");
  EXPECT_EQ(player.Remark(), "bbt_demon_use_crossbow_wrong");
  EXPECT_THAT(player.Inventory(), Contains("inv_chargedcrossbow"));
  EXPECT_TRUE(player.Sees("anm_demon_demon"));
  player.CloseZones();

  // Aimed at the statue with its target, it is taken there as on the ledge.
  OpenZone(player, "zz_arbor");
  DragTo(player, "inv_chargedcrossbow", "anm_arbor_statue");
  ASSERT_TRUE(player.Done("use_chargedcrossbow"));
  EXPECT_TRUE(player.Sees(SIGHT));
  EXPECT_TRUE(player.Sees(Player::SKIP_BUTTON));
  using game::levelext::AimSweep;
  ExpectSweep(player);
  player.LookAt("aiming");
  // Over the shield, and there alone, the sight lights up gold: the moment to shoot is seen.
  ASSERT_TRUE(player.Await([&player] { return SightLit(player); }));
  const Vec2 lit_off = player.Center(SIGHT) - player.Center("obj_arbor_check_obj");
  EXPECT_LT(std::abs(lit_off.x), 120);
  EXPECT_LT(std::abs(lit_off.y), 120);
  // A miss, away from the shield: an arrow whose tip stands where the sight was.
  player.Await(
      [&player] { return std::abs(player.Center(SIGHT).x - player.Center("obj_arbor_check_obj").x) > 200; });
  player.Click("obj_arbor_clk");
  ASSERT_TRUE(player.Exists("anm_arbor_arrow_1"));
  const double arrow_x = *Probe(player, "anm_arbor_arrow_1").Get("pos_x").Number();
  const double arrow_y = *Probe(player, "anm_arbor_arrow_1").Get("pos_y").Number();
  EXPECT_NEAR(arrow_x + AimSweep::ARROW_TIP.x, *Probe(player, SIGHT).Get("pos_x").Number(), 40);
  EXPECT_GE(arrow_y + AimSweep::ARROW_TIP.y, AimSweep::TOP - 1);
  EXPECT_LE(arrow_y + AimSweep::ARROW_TIP.y, AimSweep::TOP + AimSweep::DROP + 1);
  EXPECT_FALSE(player.Done("win_arbor"));
  player.Wait(1);
  EXPECT_FALSE(player.Exists("anm_arbor_arrow_1"));

  // Reset changes nothing, and the sweep goes on; closed and opened, it starts again from the left border.
  player.Reset();
  player.Settle();
  EXPECT_TRUE(player.Sees(SIGHT));
  EXPECT_FALSE(player.Done("win_arbor"));
  ExpectSweep(player);
  player.CloseZones();
  EXPECT_FALSE(player.Sees(Player::SKIP_BUTTON));
  player.Click("gzz_summercastle4_arbor");
  player.Wait(0.5);  // the zoom
  double leftmost = AimSweep::RIGHT;
  for (int k = 0; k < 6; ++k, player.Wait(0.05))
    leftmost = std::min(leftmost, *Probe(player, SIGHT).Get("pos_x").Number());
  EXPECT_NEAR(leftmost, AimSweep::LEFT, 10);
  ExpectSweep(player);

  // The winning shot's arrow is seen in the target with a burst of light, and goes; she says it hit.
  bool hit_seen = false;
  bool burst_seen = false;
  player.on_tick = [&] {
    hit_seen = hit_seen || player.Sees("anm_arbor_arrow_1");
    burst_seen = burst_seen || (player.Sees("anm_arbor_hit") &&
                                Probe(player, "spr_arbor_hit_flash").Get("alpha").Number().value_or(0) > 0.5);
  };
  Solve(player, "arbor");
  player.Settle();
  player.on_tick = {};
  EXPECT_TRUE(hit_seen) << "the hit showed no arrow";
  EXPECT_TRUE(burst_seen) << "the hit showed no light";
  EXPECT_EQ(player.Remark(), "bbt_arbor_solved");
  EXPECT_FALSE(player.Exists("anm_arbor_arrow_1"));
  EXPECT_TRUE(player.Sees("spr_arbor_bolt_stuck")) << "the bolt that hit stays in the target";
  EXPECT_TRUE(player.Done("win_arbor"));
  EXPECT_TRUE(player.Done("get_bagpattern3"));
  EXPECT_THAT(player.Inventory(), Contains("inv_bagpattern3"));
  EXPECT_FALSE(player.Sees(SIGHT));
  EXPECT_FALSE(player.Exists("obj_arbor_clk"));
  EXPECT_FALSE(player.Sees(Player::SKIP_BUTTON));
  EXPECT_FALSE(player.Locked());
  player.LookAt("arbor-won", "zz_arbor");
  player.Restart();
  OpenZone(player, "zz_arbor");
  EXPECT_TRUE(player.Sees("spr_arbor_bolt_stuck")) << "and after a load";
}

TEST(SummerCastle4, SkippingTheAimingGameWinsItAtOnce) {
  InCastle player({"see_introext", "see_danger", "get_crossbow", "get_candle", "get_scythe", "use_scythe",
                   "get_pet", "get_arrows", "use_arrows", "get_chargedcrossbow", "use_chargedcrossbow"});
  OpenZone(player, "zz_arbor");
  EXPECT_TRUE(player.Sees(SIGHT));
  player.Wait(60);  // the skip recharges
  player.Skip();
  player.Settle();
  EXPECT_TRUE(player.Done("win_arbor"));
  EXPECT_THAT(player.Inventory(), Contains("inv_bagpattern3"));
  EXPECT_FALSE(player.Sees(SIGHT));

  player.Restart();
  OpenZone(player, "zz_arbor");
  EXPECT_FALSE(player.Sees(SIGHT));
  EXPECT_FALSE(player.Sees(Player::SKIP_BUTTON));
  EXPECT_FALSE(player.Exists("obj_arbor_clk"));
}

}  // namespace
}  // namespace play

namespace play {
namespace {

bool Under(Player& player, std::string object, const std::string& ancestor) {
  while (!object.empty()) {
    if (object == ancestor) return true;
    object = Probe(player, object).Get("parent").Text().value_or("");
  }
  return false;
}

// The chapter's sheet: in the castle its castle half shows and the forest's does not; the eight rooms'
// markers stand apart from both halves; the open door is drawn once the demon has fled.
TEST(SummerCastle4, TheMapOpensOnTheCastlesHalfOfTheChaptersSheet) {
  for (const bool fled : {false, true}) {
    SCOPED_TRACE(fled ? "the demon fled" : "the demon at the door");
    InCastle player(fled ? Names{"see_introext", "see_danger", "use_lightcrystal"} : OPENED);
    player.Click("spr_int_button_map_button");
    player.Wait(2.5);
    player.Look(fled ? "summercastle4-map-open-door" : "summercastle4-map");
    EXPECT_TRUE(player.Sees("obj_map_screen_4_winter"));
    EXPECT_FALSE(player.Sees("obj_map_screen_4_summer"));
    EXPECT_TRUE(player.CanPress("obj_map_screen_4_summercastle4_marker"));
    EXPECT_TRUE(player.Sees("anm_map_screen_4_entryhall_clouds"));
    EXPECT_EQ(player.Sees("spr_map_screen_4_in_summercastle4_open_door"), fled);
    for (const char* room : {"summercastle4", "entryhall", "hall4", "shore4", "ghostforest", "lichstronghold",
                             "palaces", "privateroom"}) {
      const std::string marker = engine::Format("obj_map_screen_4_{}", room);
      EXPECT_TRUE(Under(player, marker, "obj_map_screen_4")) << room;
      for (const char* half : {"obj_map_screen_4_winter", "obj_map_screen_4_summer"})
        EXPECT_FALSE(Under(player, marker, half)) << room;
    }
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

}  // namespace
}  // namespace play

namespace play {
namespace {

// The story won, the collector's edition leads into the bonus chapter from the play choice and from the
// extras; either way it begins in the summer castle with the intro.
TEST(SummerCastle4, TheWonStoryLeadsIntoTheBonusChapterFromThePlayChoiceAndTheExtras) {
  for (const bool from_extras : {false, true}) {
    SCOPED_TRACE(from_extras ? "from the extras" : "from the play choice");
    drive::DriverOptions options = WithBothStoriesWon();
    (*options.profile)["progress"]["ext"]["common"]["gamewin"] = false;
    options.facts.collectors_edition = true;
    options.catalogue = &Castle();
    Player player(options);
    if (from_extras) {
      ReachExtras(player);
      player.Click("btn_extra_bonus_chapter");
      player.Click("btn_extra_play");
      player.Click("dialog_gamemode_casual_check");
      player.Click("dialog_gamemode_button_center");
    } else {
      ReachMainMenu(player);
      player.Click("menu_but_play");
      player.Click("btn_dialog_playchoice_ext_button_play");
    }
    ASSERT_TRUE(player.Await([&player] { return player.Level() == "levelext"; }, 30));
    player.Wait(2);
    EXPECT_EQ(player.Room(), ROOM);
    EXPECT_EQ(player.Drive().Profile().Get("currentprogress").Text(), "ext");
    EXPECT_TRUE(player.Sees("vid_summercastle4_introext"));
    EXPECT_TRUE(player.Done("beg_levelext"));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

}  // namespace
}  // namespace play

namespace play {
namespace {

// With the chapter's rooms and scenes as they are built, the castle is played through by the hint's order,
// the arbor's scene and the entry hall included, until the way to the shore is open.
TEST(SummerCastle4, TheChapterAsBuiltPlaysThroughTheCastleToTheShore) {
  static const game::Catalogue chapter = [] {
    game::Catalogue all = game::FullCatalogue();
    game::AddLevelExt(all);
    return all;
  }();
  levelext::RoomPlayer player(chapter, "summercastle4", OPENED, engine::WIDE_WIDTH);
  PlayThrough(player, "use_wheel");
  EXPECT_TRUE(player.Done("win_arborho"));
  EXPECT_TRUE(player.CanPress("grm_summercastle4_shore4"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
