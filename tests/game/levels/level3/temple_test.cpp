#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/notices.h"
#include "engine/platform.h"
#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/level.h"
#include "game/kernel/progress.h"
#include "game/kernel/room.h"
#include "game/levels/level3/chapter3.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/variant.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr char ROOM[] = "templeofelements";
constexpr char SPHERES[] = "inv_sphereamulet";

// The temple with the rooms around it still to come standing in: each gives what the temple takes.
const game::Catalogue& AroundTheTemple() {
  static const game::Catalogue catalogue = level3::Chapter3Of({
      {"rm_timsroom3", game::level3::MakeTimsRoom3},
      {"rm_templeofelements", game::level3::MakeTempleOfElements},
      {"rm_forestglade", StandIn("forestglade", ROOM, {"oilcan", "jarofhotwater"})},
      {"ho_basreliefhos", game::InStory(game::level3::MakeBasreliefHos)},
      {"ho_checkpassge", game::InStory(game::level3::MakeCheckPassge)},
      {"rm_centralhall", StandIn("centralhall", ROOM, {"watersymbol3", "keepermagicemblem"})},
      {"rm_sanctuary", StandIn("sanctuary", ROOM, {"wavesymbol"})},
  });
  return catalogue;
}

class InTemple : public level3::RoomPlayer {
 public:
  InTemple(const Names& done, bool collectors = true)
      : RoomPlayer(AroundTheTemple(), ROOM, done, collectors ? engine::WIDE_WIDTH : engine::NARROW_WIDTH,
                   collectors) {}
};

std::string Counter(Player& player) {
  return player.Drive().Object(std::string(SPHERES) + "_text").Get("text").Text().value_or("");
}

std::string Picture(Player& player, const std::string& object) {
  return player.Drive().Object(object).Get("res").Text().value_or("");
}

void DragTo(Player& player, const std::string& item, const std::string& target) {
  ShowItem(player, item);
  player.Drag(item, target);
  player.Settle();
}

// From the first visit: the waterfall's and the cliff's finds, the amulet pieces counted into one, the
// balloon's locker, the griffin, the spear and the stake, and the hammer, which takes the glove along.
TEST(Temple, FromTheFirstVisitTheStairIsRebuiltByPointer) {
  for (const bool collectors : {true, false}) {
    SCOPED_TRACE(collectors ? "collector's edition" : "standard edition");
    InTemple player({}, collectors);
    EXPECT_EQ(player.Room(), "rm_templeofelements");
    EXPECT_TRUE(player.Done("opn_templeofelements"));
    EXPECT_EQ(player.Record("task_current").Text(), "gnome");
    player.LookAt("start");
    EXPECT_EQ(player.Sees("obj_templeofelements_morph"), collectors);
    if (collectors) {
      Collect(player, "spr_templeofelements_collect_morph_item");
      EXPECT_TRUE(player.Done("get_collect_morph_item_3_5"));
      EXPECT_FALSE(player.Exists("obj_templeofelements_morph"));
    }
    for (const char* zone : {"zz_waterfall", "zz_icecovered", "zz_cliff", "zz_templegate", "zz_airballoon"}) {
      player.LookAt(zone, zone);
    }

    player.Do({"get_wing1", "get_sphereamulet1"});
    EXPECT_EQ(Counter(player), "1");
    player.Do({"get_sphereamulet2"});
    EXPECT_EQ(Counter(player), "2");
    EXPECT_THAT(Picture(player, SPHERES), testing::EndsWith("zz_cliff/inv/inv_sphereamulet2"));
    // The net brings the last piece up from the pool, without a press.
    player.Do({"get_spear", "get_basreliefpart1", "get_hammer", "get_scoopnet", "use_scoopnet"});
    EXPECT_TRUE(player.Done("get_sphereamulet3"));
    EXPECT_EQ(Shown(player), "bbt_phrase_after_sphereamulet_whole") << "the amulet is made whole with a word";
    EXPECT_FALSE(player.Exists(std::string(SPHERES) + "_text"));
    EXPECT_FALSE(player.Exists(std::string(SPHERES) + "_text_max"));
    EXPECT_THAT(Picture(player, SPHERES), testing::EndsWith("zz_waterfall/inv/inv_sphereamulet3"));
    EXPECT_THAT(player.Inventory(), Contains(SPHERES).Times(1));

    player.Do({"get_screwdriver", "use_sphereamulet", "get_stake", "get_spyglass"});
    player.LookAt("balloon-open", "zz_airballoon");
    player.Do({"use_pet8", "use_stake"});
    EXPECT_FALSE(player.CanPress("obj_cliff_use_hammer"));
    player.Do({"use_spear"});
    player.LookAt("stair", "zz_cliff");
    player.Do({"use_hammer"});
    EXPECT_TRUE(player.Done("get_glove"));
    EXPECT_THAT(player.Inventory(), Contains("inv_glove"));
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_FALSE(player.Exists("gzz_templeofelements_cliff"));
    EXPECT_TRUE(player.CanPress("grm_templeofelements_forestglade"));
    player.LookAt("stair-fixed");
    EXPECT_THAT(player.Misses(), IsEmpty());

    player.Restart();
    EXPECT_TRUE(player.CanPress("grm_templeofelements_forestglade"));
    EXPECT_FALSE(player.Exists("gzz_templeofelements_cliff"));
    EXPECT_THAT(player.Inventory(), Not(Contains(SPHERES)));
  }
}

// With two pieces the amulet does not open the locker, though it takes the player to it.
TEST(Temple, TheLockerWantsTheWholeAmulet) {
  InTemple player({"get_sphereamulet1", "get_sphereamulet2"});
  DragTo(player, SPHERES, "gzz_templeofelements_airballoon");
  EXPECT_THAT(player.Zones(), Contains("zz_airballoon"));
  DragTo(player, SPHERES, "obj_airballoon_use_sphereamulets");
  EXPECT_FALSE(player.Done("use_sphereamulet"));
  EXPECT_THAT(player.Inventory(), Contains(SPHERES));
  player.Click("obj_airballoon_use_sphereamulets");
  EXPECT_EQ(player.Remark(), "bbt_airballoon_use_sphereamulet1");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The hot water, and the guardian's three phrases: clicked through, the scroll and the trident come at the
// third; skipped, at the end. Either way once.
TEST(Temple, TheGuardianHandsOverTheScrollAndTheTridentOnce) {
  for (const bool skips : {false, true}) {
    SCOPED_TRACE(skips ? "talk skipped" : "talk clicked through");
    InTemple player({"get_jarofhotwater"});
    player.skips_scenes = skips;
    player.Do({"use_jarofhotwater"});
    EXPECT_TRUE(player.Done("use_jarofhotwater"));
    EXPECT_THAT(player.Inventory(), Contains("inv_scroll").Times(1));
    EXPECT_THAT(player.Inventory(), Contains("inv_tridentsymbol").Times(1));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_jarofhotwater")));
    EXPECT_FALSE(player.Exists("gzz_templeofelements_icecovered"));
    EXPECT_TRUE(player.Sees("anm_templeofelements_guardian"));
    EXPECT_EQ(player.Record("task_current").Text(), "centralhall");
    EXPECT_EQ(player.Remark(), "bbt_phrase_after_guardian");
    EXPECT_THAT(player.Misses(), IsEmpty());
    player.LookAt(skips ? "guardian-skipped" : "guardian");

    player.Restart();
    EXPECT_FALSE(player.Exists("gzz_templeofelements_icecovered"));
    EXPECT_TRUE(player.Sees("anm_templeofelements_guardian"));
    EXPECT_THAT(player.Inventory(), Contains("inv_scroll").Times(1));
    EXPECT_FALSE(player.Sees("obj_int_dialog_character"));
  }
}

// The close-up that zooms out after the thaw's film shows the guardian as the film left him, free, and not
// still in the ice over the freed guardian in the plateau behind.
TEST(Temple, TheIceIsGoneFromTheCloseUpAsItZoomsOutAfterTheThaw) {
  InTemple player({"get_jarofhotwater"});
  player.skips_scenes = false;
  OpenZone(player, "zz_icecovered");
  ShowItem(player, "inv_jarofhotwater");
  player.Drag("inv_jarofhotwater", "obj_icecovered_use_jarofhotwater");
  bool filmed = false, zoomed = false;
  for (double t = 0; t < 10 && !player.Sees("obj_int_dialog_character"); t += engine::Engine::STEP) {
    const bool film = player.Sees("vid_icecovered_use_jug");
    filmed = filmed || film;
    if (filmed && !film && player.Sees("spr_icecovered_guardian")) {
      zoomed = true;
      EXPECT_FALSE(player.Sees("spr_icecovered_ice") || player.Sees("spr_icecovered_block")) << "at " << t;
    }
    player.Wait(engine::Engine::STEP);
  }
  EXPECT_TRUE(filmed);
  EXPECT_TRUE(zoomed) << "the close-up was seen after the film";
}

// What the thaw leaves in view still answers a press: the knight at his post again, and each seal.
TEST(Temple, TheFreedKnightAndTheSealsSayWhatTheyAre) {
  const std::pair<const char*, const char*> presses[] = {
      {"anm_templeofelements_guardian", "bbt_templeofelements_guardian"},
      {"spr_templeofelements_forestglade_door1", "bbt_templeofelements_seals"},
      {"spr_templeofelements_forestglade_door3", "bbt_templeofelements_seals"}};
  for (const auto& [object, remark] : presses) {
    SCOPED_TRACE(object);
    InTemple player({"use_jarofhotwater"});
    EXPECT_EQ(RemarkOn(player, object), remark);
  }
}

// The step is done only when the guardian has spoken: a game left while he talks finds him in the ice.
TEST(Temple, AGameLeftDuringTheTalkFindsTheJarBackAndTheGuardianInTheIce) {
  InTemple player({"get_jarofhotwater"});
  OpenZone(player, "zz_icecovered");
  player.skips_scenes = false;
  player.Drag("inv_jarofhotwater", "obj_icecovered_use_jarofhotwater");
  ASSERT_TRUE(player.Await([&] { return player.CanPress("obj_int_dialog_video_skip"); }));
  // The video fills the screen, not twice it.
  const engine::Value video = player.Drive().Object("vid_icecovered_use_jug");
  EXPECT_EQ(*video.Get("draw_width").Number() * *video.Get("scale_x").Number(), engine::WIDE_WIDTH);
  player.Wait(1);
  // The film has no sound of its own: the temple's air goes on under it, as the music stops.
  EXPECT_TRUE(player.Drive().Audio().IsLooping("aud_templeofelements_env"));
  player.Look("templeofelements-jug-video");
  player.Click("obj_int_dialog_video_skip");
  ASSERT_TRUE(player.Await([&] { return player.Sees("dlg_templeofelements_guardian"); }));
  player.Wait(1);
  player.Look("templeofelements-guardian-talks");
  EXPECT_FALSE(player.Done("use_jarofhotwater"));
  player.Restart();
  EXPECT_THAT(player.Inventory(), Contains("inv_jarofhotwater"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_scroll")));
  EXPECT_TRUE(player.CanPress("gzz_templeofelements_icecovered"));
  EXPECT_FALSE(player.Sees("anm_templeofelements_guardian"));
}

// Esc with an item taken up from the bar puts it back and leaves the close-up open; the next Esc closes it.
TEST(Temple, EscPutsBackTheItemInHandBeforeItClosesTheCloseUp) {
  InTemple player({"get_jarofhotwater"});
  OpenZone(player, "zz_icecovered");
  player.Click("inv_jarofhotwater");
  ASSERT_EQ(player.Drive().GetEngine().pointer.Dragged(), "inv_jarofhotwater");
  player.Drive().Key(engine::KEY_ESCAPE);
  player.Settle();
  EXPECT_EQ(player.Drive().GetEngine().pointer.Dragged(), "");
  EXPECT_THAT(player.Zones(), ElementsAre("zz_icecovered"));
  player.Wait(1);  // for its flight home
  EXPECT_TRUE(player.CanPress("inv_jarofhotwater")) << "home in its slot";
  player.Drive().Key(engine::KEY_ESCAPE);
  player.Settle();
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_FALSE(player.Done("use_jarofhotwater"));
}

// Leaving the temple while the guardian talks (here for the credits, from the options) cuts the talk short;
// on the way back he says it again, and the step gets done with the scroll and the trident given once.
TEST(Temple, TheGuardianTalksAgainToAPlayerWhoLeftDuringHisTalk) {
  InTemple player({"get_jarofhotwater"});
  OpenZone(player, "zz_icecovered");
  player.skips_scenes = false;
  player.Drag("inv_jarofhotwater", "obj_icecovered_use_jarofhotwater");
  ASSERT_TRUE(player.Await([&] { return player.CanPress("obj_int_dialog_video_skip"); }));
  player.Click("obj_int_dialog_video_skip");
  ASSERT_TRUE(player.Await([&] { return player.Sees("dlg_templeofelements_guardian"); }));
  player.Wait(1);
  player.Drive().Key(engine::KEY_ESCAPE);
  ASSERT_TRUE(player.Await([&] { return player.CanPress("dialog_options_button_credits"); }));
  player.Click("dialog_options_button_credits");
  ASSERT_TRUE(player.Await([&] { return player.CanPress("obj_credits_btn_quit"); }, 30));
  player.Look("guardian-left-for-credits");
  EXPECT_FALSE(player.Sees("dlg_templeofelements_guardian"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_scroll")));
  player.Click("obj_credits_btn_quit");
  ASSERT_TRUE(player.Await([&] { return player.Room() == "rm_templeofelements"; }));
  EXPECT_FALSE(player.Exists("gzz_templeofelements_icecovered"));
  ASSERT_TRUE(player.Await([&] { return player.Sees("dlg_templeofelements_guardian"); }));
  player.Settle();
  EXPECT_TRUE(player.Done("use_jarofhotwater"));
  EXPECT_THAT(player.Inventory(), Contains("inv_scroll").Times(1));
  EXPECT_THAT(player.Inventory(), Contains("inv_tridentsymbol").Times(1));
  EXPECT_FALSE(player.Locked());
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// A press on the way to the glade as the ice's zone zooms out after the thaw takes the heroine there as the
// guardian begins; back in the temple he speaks again, and the step is done with the scroll and the trident.
TEST(Temple, LeftAsTheIceZoomsOutTheGuardianStillSpeaksAndTheStepIsDone) {
  InTemple player({"get_jarofhotwater"});
  OpenZone(player, "zz_icecovered");
  player.skips_scenes = false;
  player.Drag("inv_jarofhotwater", "obj_icecovered_use_jarofhotwater");
  ASSERT_TRUE(player.Await([&] { return player.CanPress("obj_int_dialog_video_skip"); }));
  player.Click("obj_int_dialog_video_skip");
  ASSERT_TRUE(player.Await([&] { return player.CanPress("grm_templeofelements_forestglade"); }, 5));
  player.Click("grm_templeofelements_forestglade");
  ASSERT_TRUE(player.Await([&] { return player.Room() == "rm_forestglade"; }));
  EXPECT_FALSE(player.Done("use_jarofhotwater"));
  // The walk back for the step finds it done on arrival, and looks for no ice.
  DoStep(player, "use_jarofhotwater");
  EXPECT_EQ(player.Room(), "rm_templeofelements");
  EXPECT_THAT(player.Inventory(), Contains("inv_scroll").Times(1));
  EXPECT_THAT(player.Inventory(), Contains("inv_tridentsymbol").Times(1));
  EXPECT_FALSE(player.Locked());
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// Esc under the thaw only pauses: the ice's zone stays open under the picture, and the guardian wakes after
// it.
TEST(Temple, EscUnderTheThawLeavesTheGuardianToWake) {
  InTemple player({"get_jarofhotwater"});
  OpenZone(player, "zz_icecovered");
  player.Drag("inv_jarofhotwater", "obj_icecovered_use_jarofhotwater");
  ASSERT_TRUE(player.Await([&] { return player.Sees("vid_icecovered_use_jug"); }));
  player.Drive().Key(engine::KEY_ESCAPE);  // pauses the game, and leaves what is open below
  ASSERT_TRUE(player.Await([&] { return player.CanPress("dialog_options_button_right"); }));
  player.Click("dialog_options_button_right");
  player.Settle();
  EXPECT_TRUE(player.Done("use_jarofhotwater"));
  EXPECT_THAT(player.Inventory(), Contains("inv_scroll"));
  EXPECT_FALSE(player.Locked());
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The umbrella turns the water aside from the two sockets: before it the water symbol is refused even at
// the gate. The jar is filled on the way.
TEST(Temple, TheUmbrellaTurnsTheWaterfallAside) {
  InTemple player({"get_umbrella", "get_watersymbol3", "win_basreliefhos"});
  EXPECT_FALSE(player.Done("get_catemblem1"));
  EXPECT_FALSE(player.Done("use_watersymbol3"));
  DragTo(player, "inv_watersymbol3", "gzz_templeofelements_waterfall");
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_THAT(player.Inventory(), Contains("inv_watersymbol3"));
  player.Do({"use_jar", "use_umbrella"});
  EXPECT_TRUE(player.Done("get_jarofwater"));
  EXPECT_THAT(player.Inventory(), Contains("inv_jarofwater"));
  EXPECT_TRUE(player.Drive().Audio().IsLooping("aud_zz_waterfall_umbrella_env"));
  player.Do({"use_watersymbol3", "get_catemblem1"});
  EXPECT_THAT(player.Inventory(), Contains("inv_catemblem1"));
  player.Wait(2);
  player.LookAt("waterfall-aside", "zz_waterfall");
  EXPECT_TRUE(player.Sees("anm_templeofelements_waterfall_umbrella"));
  EXPECT_FALSE(player.Drive().Audio().IsLooping("aud_zz_waterfall_umbrella_env"));
  player.Restart();
  OpenZone(player, "zz_waterfall");
  EXPECT_TRUE(player.Drive().Audio().IsLooping("aud_zz_waterfall_umbrella_env"));
  EXPECT_TRUE(player.Sees("anm_waterfall_umbrella_static"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The waterfall closes with the last of the wing, the boar emblem and, in the collector's edition, the coin.
TEST(Temple, TheWaterfallEmptiesWithItsLastFind) {
  for (const bool collectors : {true, false}) {
    SCOPED_TRACE(collectors ? "collector's edition" : "standard edition");
    InTemple player({"get_wavesymbol", "get_wing1"}, collectors);
    player.Do({"use_wavesymbol", "get_wildboaremblem2"});
    EXPECT_EQ(player.Exists("gzz_templeofelements_waterfall"), collectors);
    if (collectors) {
      EXPECT_THAT(player.Zones(), Contains("zz_waterfall"));
      Collect(player, "spr_waterfall_collect");
      EXPECT_FALSE(player.Exists("gzz_templeofelements_waterfall"));
    }
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The oil frees the box's lock, a press sets out its puzzle, and leaving the zone pauses it. Its win
// hands over the spyglass that was never taken, and the last of the three finds closes the zone.
TEST(Temple, TheBalloonsBoxOpensOnItsPuzzleAndGivesUpTheSpyglass) {
  InTemple player({"use_sphereamulet", "get_oilcan"});
  // Until the press sets the puzzle out, its unseen arrows take no press.
  OpenZone(player, "zz_airballoon");
  player.Settle();
  EXPECT_FALSE(player.CanPress("spr_airballoon_mmg_line_1"));
  player.Do({"use_oilcan"});
  EXPECT_FALSE(player.CanPress("spr_airballoon_mmg_col_2"));
  player.Do({"clk_airballoon"});
  const Value board = player.Record("win_airballoon").Get("mas");
  EXPECT_EQ(board.ToJson(), "[[3,1,6],[4,5,7],[8,9,2]]");
  EXPECT_TRUE(player.Record("win_airballoon").Get("start").IsSet());
  EXPECT_TRUE(player.CanPress(Player::SKIP_BUTTON));
  player.LookAt("balloon-puzzle");
  player.CloseZones();
  EXPECT_FALSE(player.CanPress(Player::SKIP_BUTTON));
  player.Restart();
  OpenZone(player, "zz_airballoon");
  EXPECT_TRUE(player.CanPress(Player::SKIP_BUTTON));
  EXPECT_TRUE(player.CanPress("spr_airballoon_mmg_line_1"));

  player.Do({"win_airballoon"});
  player.Wait(2);
  EXPECT_FALSE(player.Sees(Player::SKIP_BUTTON));
  EXPECT_FALSE(player.Sees(Player::RESET_BUTTON));
  EXPECT_TRUE(player.Done("get_spyglass"));
  EXPECT_THAT(player.Inventory(), Contains("inv_spyglass"));
  EXPECT_THAT(player.Zones(), Contains("zz_airballoon"));
  EXPECT_TRUE(player.CanPress("spr_airballoon_umbrella"));
  player.LookAt("box-open", "zz_airballoon");
  player.Do({"get_umbrella", "get_screwdriver"});
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_FALSE(player.Exists("gzz_templeofelements_airballoon"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The box's puzzle takes presses only between the freed lock and its win: its hidden arrows neither turn the
// tiles before, nor after, the box is open.
TEST(Temple, TheBalloonsTilesTurnOnlyWhileThePuzzleIsInPlay) {
  InTemple player({"use_sphereamulet", "get_oilcan"});
  OpenZone(player, "zz_airballoon");
  // Hidden, the arrows have no place of their own to give: they lie where the layout puts them on the plate,
  // found from the box and the open locker, which show.
  const Vec2 box = player.Center("spr_airballoon_box");
  const double scale = (box.y - player.Center("spr_airballoon_door_open").y) / 75;
  const Vec2 plate = box + Vec2{0, -70} * scale;
  const auto press_arrows = [&] {
    const std::string before = player.Record("win_airballoon").ToJson();
    for (int n = 1; n <= 3; ++n) {
      const double along = 18 + 88 * (n - 2);
      for (const Vec2 at : {Vec2{-136, along}, Vec2{along, -136}}) player.ClickAt(plate + at * scale);
    }
    player.Settle();
    EXPECT_EQ(player.Record("win_airballoon").ToJson(), before);
  };
  press_arrows();
  EXPECT_FALSE(player.Done("win_airballoon"));
  EXPECT_FALSE(player.CanPress("spr_airballoon_umbrella"));

  player.Do({"use_oilcan", "clk_airballoon"});
  EXPECT_TRUE(player.CanPress("spr_airballoon_mmg_col_1"));
  player.Do({"win_airballoon"});
  press_arrows();
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// Before the griffin has brought the stone back, the spear, the stake and the hammer are refused on their
// places and on the cliff's gate alike. The pins' holes say why when pressed or dropped on.
TEST(Temple, TheCliffWantsTheGriffinFirst) {
  InTemple player({"get_spear", "get_stake", "get_hammer"});
  for (const char* item : {"spear", "stake", "hammer"}) {
    SCOPED_TRACE(item);
    const std::string carried = std::string("inv_") + item;
    const std::string place = std::string("obj_cliff_use_") + item;
    DragTo(player, carried, "gzz_templeofelements_cliff");
    EXPECT_THAT(player.Zones(), IsEmpty());
    OpenZone(player, "zz_cliff");
    const std::string said = Answer(player, [&] { DragTo(player, carried, place); });
    EXPECT_FALSE(player.Done(std::string("use_") + item));
    EXPECT_THAT(player.Inventory(), Contains(carried));
    if (item != std::string("hammer")) {
      EXPECT_EQ(said, "bbt_cliff_stones_below");
      EXPECT_EQ(RemarkOn(player, place), "bbt_cliff_stones_below");
    }
    player.CloseZones();
  }
  OpenZone(player, "zz_cliff");
  EXPECT_EQ(RemarkOn(player, "obj_cliff_use_pet"), "bbt_cliff_use_pet");
}

// The stones back on the ledge, whatever is brought to them, the hammer too, points at the two pins and
// their holes until both are in; then at the hammer alone.
TEST(Temple, TheStairsStonesPointAtWhatTheyWantNext) {
  struct Case {
    Names done;
    const char* item;
    const char* said;
  };
  const Case cases[] = {
      {{"use_pet8"}, "screwdriver", "bbt_cliff_pins_wanted"},
      {{"use_pet8"}, "hammer", "bbt_cliff_pins_wanted"},
      {{"use_pet8", "use_spear"}, "hammer", "bbt_cliff_pins_wanted"},
      {{"use_pet8", "use_spear", "use_stake"}, "screwdriver", "bbt_cliff_use_hammer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.done) + " " + c.item);
    InTemple player({"get_spear", "get_stake", "get_hammer", "get_screwdriver"});
    player.Do(c.done);
    OpenZone(player, "zz_cliff");
    const std::string carried = std::string("inv_") + c.item;
    EXPECT_EQ(Answer(player, [&] { DragTo(player, carried, "obj_cliff_use_hammer"); }), c.said);
    EXPECT_THAT(player.Inventory(), Contains(carried));
    // Ready for the hammer, its place takes the presses over the stones.
    const bool ready = c.done.size() == 3;
    EXPECT_EQ(RemarkOn(player, ready ? "obj_cliff_use_hammer" : "obj_cliff_pins"), c.said);
  }
}

// What is only part of the basket answers a press: the rotten rope, the sandbags and the cold lantern.
TEST(Temple, TheBasketsOddsAndEndsSayWhatTheyAre) {
  for (const char* thing : {"rope", "sandbags", "lantern"}) {
    SCOPED_TRACE(thing);
    InTemple player({});
    OpenZone(player, "zz_airballoon");
    EXPECT_EQ(RemarkOn(player, std::string("obj_airballoon_") + thing),
              std::string("bbt_airballoon_") + thing);
  }
}

// A line said in the basket's close-up goes once the spyglass's own close-up, opened from the bar, has shut
// the basket's: it would otherwise hang over what it does not speak of.
TEST(Temple, TheBasketsLineGoesWhenAnItemsCloseUpCoversIt) {
  InTemple player({"get_spyglass", "get_screwdriver"});
  OpenZone(player, "zz_airballoon");
  EXPECT_EQ(RemarkOn(player, "obj_airballoon_use_oilcan"), "bbt_airballoon_use_oilcan");
  player.Click("inv_spyglass");
  player.Settle();
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_EQ(Shown(player), "");
}

// Dropped on the cliff's gate, the griffin opens the zone and stays with the pointer for its place.
TEST(Temple, TheGriffinDroppedOnTheCliffGateGoesOnToItsPlace) {
  InTemple player({});
  const std::string griffin = HintOf(player, "use_pet8").item;
  player.Drag(griffin, "gzz_templeofelements_cliff");
  player.Settle();
  EXPECT_THAT(player.Zones(), Contains("zz_cliff"));
  player.Click("obj_cliff_use_pet");
  player.Settle();
  EXPECT_TRUE(player.Done("use_pet8"));
  EXPECT_TRUE(player.CanPress("obj_cliff_use_spear"));
  EXPECT_EQ(RemarkOn(player, "obj_cliff_use_spear"), "bbt_cliff_use_spear");
}

// An item let go on a brazier's flame by the door hears the brazier, not the guardian's ice below it that the
// item's picture reaches into, and goes back to the bar.
TEST(Temple, TheBraziersAnswerForTheirOwnFlames) {
  InTemple player({"get_glove"});
  player.Settle();
  EXPECT_EQ(AnswerToDrop(player, "inv_glove", {316, 390}), "bbt_templeofelements_braziers_refuse");
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_glove"));
  EXPECT_THAT(player.Zones(), testing::IsEmpty());
}

// The keepers' emblem wakes the gate and opens the passage. Coming back from it the great doors swing
// open with their sound, once; later visits find them open.
TEST(Temple, TheDoorsOpenOnceAfterThePassage) {
  InTemple player({"get_keepermagicemblem"});
  player.Do({"use_keepermagicemblem"});
  EXPECT_FALSE(player.Exists("gzz_templeofelements_templegate"));
  EXPECT_TRUE(player.CanPress("gho_templeofelements_checkpassge"));
  // The emblem stays set in the doors, shut and then open.
  EXPECT_TRUE(player.Sees("spr_templeofelements_gate_emblem"));
  player.LookAt("emblem-set");
  player.Do({"win_checkpassge"});
  EXPECT_EQ(player.Room(), "rm_templeofelements");
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_open_stone_door_large"), 1);
  EXPECT_TRUE(player.Record("win_checkpassge").Get("opn_door").IsSet());
  EXPECT_FALSE(player.Exists("gho_templeofelements_checkpassge"));
  EXPECT_TRUE(player.CanPress("grm_templeofelements_centralhall"));
  player.LookAt("doors-open");
  EXPECT_TRUE(player.Sees("spr_templeofelements_gate_emblem"));
  player.Restart();
  EXPECT_TRUE(player.Sees("spr_templeofelements_gate_emblem"));
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_open_stone_door_large"), 0);
  EXPECT_TRUE(player.CanPress("grm_templeofelements_centralhall"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
