/*
 * Checks what the hint button points at for small sets of steps given to a sandbox game. A hint
 * looks for a step that can be done now, nearest first: an open close-up or zone, then the room,
 * then elsewhere. It then marks the thing itself, marks the gate on the way to it, or opens a
 * dialog that offers to take the player to another room. Only a hint at the thing itself spends
 * the charge. The steps below are shared, and their order in a test's list is the order of the
 * story.
 */
#include "game/rules/hints.h"

#include <gmock/gmock.h>

#include "game/interface/frame/interface.h"
#include "game/kernel/progress.h"
#include "game/kernel/step_table.h"
#include "game/rules/sandbox.h"

namespace game {
namespace {

using Step = SandboxSetup::Step;

constexpr char HINT[] = "int_button_hint";

const Step APPLE{"get_apple", {.room = "rm_grove", .get_obj = "spr_apple"}};
const Step ICICLE{"get_icicle", {.room = "rm_wintercastle", .get_obj = "spr_icicle"}};
// The axe lies in a zone, so from the room a hint can only show the zone's gate.
const Step AXE{"get_axe",
               {.room = "rm_grove", .zz = "zz_log", .zz_gate = "gzz_grove_log", .get_obj = "spr_axe"}};
// No object to take is named, as the tests never ask for more than the gate of its zone.
const Step WATER{"get_water", {.room = "rm_grove", .zz = "zz_well", .zz_gate = "gzz_grove_well"}};
// Two zones deep: the gate of the hollow lies within the log's zone, so the way there takes two
// hints before the nut itself can be shown.
const Step NUT{"get_nut",
               {.room = "rm_grove",
                .zz = "zz_log",
                .zz_gate = "gzz_grove_log",
                .subzz = "zz_hollow",
                .subzz_gate = "gzz_log_hollow",
                .get_obj = "spr_nut"}};
// A step of use has two targets, the item in the bar and the place for it, and both are marked at
// once.
const Step SAW{"use_saw",
               {.type = HintType::USE, .room = "rm_grove", .inv_obj = "inv_saw", .use_place = "obj_tree"}};
const Step CHEST{
    "win_chesthos",
    {.type = HintType::WIN, .room = "rm_grove", .zz = "ho_chesthos", .zz_gate = "gho_grove_chesthos"}};
// This step belongs to no room. Its zone is the close-up of the torch, and the item in the bar is
// the gate.
const Step WICK{
    "get_wick",
    {.room = HINT_ROOM_CLOSE_UP, .zz = "deploy_inv_torch", .zz_gate = "inv_torch", .get_obj = "spr_wick"}};

// The charge counts as spent as long as any of its recharge time is left.
bool Recharging(Sandbox& game) { return game.Modules().interface.RechargeLeft(Recharger::HINT) > 0; }

TEST(Hints, PointAtTheNearestStepOrTheWayThere) {
  // The clicks open zones before the hint is asked for. The last field is true where the thing
  // itself is marked and false where a gate is.
  struct Case {
    std::string what;
    std::vector<Step> steps;
    Names clicks;
    Names pointed_at;
    bool spends_the_charge;
  };
  // Between a thing in view and a zone of the same room, the list's order decides: with the
  // icicle, the axe and the apple, the icicle is elsewhere and the axe's gate comes before the
  // apple. A scene yields even to a later zone, as the chest does to the axe.
  const Case cases[] = {
      {"the first step, in plain view", {APPLE, AXE}, {}, {"spr_apple"}, true},
      {"an item and its place", {SAW}, {}, {"inv_saw", "obj_tree"}, true},
      {"not a step that must wait",
       {{APPLE.name, APPLE.hint, {"get_axe"}}, AXE},
       {},
       {"gzz_grove_log"},
       false},
      {"a zone here before another room", {ICICLE, AXE, APPLE}, {}, {"gzz_grove_log"}, false},
      {"a zone before a scene", {CHEST, AXE}, {}, {"gzz_grove_log"}, false},
      {"the earlier of two alike", {ICICLE, WATER, AXE}, {}, {"gzz_grove_well"}, false},
      {"the open zone first", {APPLE, WATER, AXE}, {"gzz_grove_log"}, {"spr_axe"}, true},
      {"out of the wrong zone, to the way in", {WATER}, {"gzz_grove_log"}, {"gzz_grove_well"}, false},
      {"out of the wrong zone, at the thing", {APPLE}, {"gzz_grove_well"}, {"spr_apple"}, true},
      {"into the inner zone", {NUT}, {"gzz_grove_log"}, {"gzz_log_hollow"}, false},
      {"in the inner zone", {NUT}, {"gzz_grove_log", "gzz_log_hollow"}, {"spr_nut"}, true},
      {"a composite item in the bar", {WICK}, {}, {"inv_torch"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox game({.steps = c.steps});
    for (const auto& object : c.clicks) game.Go(object);
    game.Go(HINT);
    // The picture is named after the first target, so each case needs at least one.
    game.Look("hint_" + c.pointed_at.front());
    for (const auto& target : c.pointed_at) {
      EXPECT_TRUE(game.Sees("anm_hint_" + target));
      // Places are compared on the screen, because a mark and its target need not have the same
      // parent. Less than one unit apart counts as the same place.
      EXPECT_LT((game["obj_hint_" + target].ScreenPos() - game[target].ScreenPos()).Length(), 1);
    }
    EXPECT_EQ(Recharging(game), c.spends_the_charge);
    // By now the marks must have ended without any further press.
    game.Wait(2.5);
    for (const auto& target : c.pointed_at) EXPECT_FALSE(game.Exists("obj_hint_" + target));
  }
}

TEST(Hints, PassOverAStepThatPlaysOutAfterItsPress) {
  // Without the call below, the apple would win as the first step in plain view.
  Sandbox game({.steps = {APPLE, AXE}});
  game.Modules().step_table.SetPlaying("get_apple", true);  // as a scene's last moments after its film
  game.Go(HINT);
  EXPECT_FALSE(game.Exists("obj_hint_spr_apple"));
  EXPECT_TRUE(game.Sees("anm_hint_gzz_grove_log"));
}

TEST(Hints, AnOpenCloseUpComesBeforeTheRoom) {
  Sandbox game({.steps = {AXE, WICK}});
  // The axe is first in the list and in this room, so only the open close-up can put the wick
  // before it.
  game.Go("inv_torch");
  // the sandbox's close-up holds a puzzle, which hides the button
  game.Modules().interface.ShowPuzzleButtons(false);
  game.Wait(1);
  game.Go(HINT);
  EXPECT_EQ(game["obj_hint_spr_wick"].Parent(), "spr_wick");
}

// What is to do in the room comes before an earlier step elsewhere; with nothing left here, the way there.
TEST(Hints, AStepInTheRoomComesBeforeAnEarlierOneElsewhere) {
  Sandbox game({.steps = {ICICLE, APPLE}});
  game.Go(HINT);
  EXPECT_TRUE(game.Exists("obj_hint_spr_apple"));
  EXPECT_NE(game.Modules().interface.TopModal(), "int_dialog_hint");
}

TEST(Hints, AStepElsewhereOffersTheWayThere) {
  Sandbox game({.steps = {ICICLE}});
  game.Go(HINT);
  EXPECT_EQ(game.Modules().interface.TopModal(), "int_dialog_hint");
  EXPECT_EQ(game.Modules().hints.DialogStep(), "get_icicle");
  // Offering the way is not yet a hint at the thing, so the charge stays.
  EXPECT_FALSE(Recharging(game));
}

// A film elsewhere that nothing waits for is not worth the way there while the story waits elsewhere too;
// one that a step waits for is.
TEST(Hints, AFilmThatNothingWaitsForComesLastElsewhere) {
  const Step film{"see_sledge",
                  {.type = HintType::CLICK, .room = "rm_wintercastle", .use_place = "spr_sledge"}};
  const Step awaited{ICICLE.name, ICICLE.hint, {film.name}};
  // The film gives way to the icicle, is chosen when nothing else is left, and is chosen again
  // when the icicle waits for it.
  for (const auto& [steps, chosen] : {std::pair{std::vector<Step>{film, ICICLE}, "get_icicle"},
                                      std::pair{std::vector<Step>{film}, "see_sledge"},
                                      std::pair{std::vector<Step>{film, awaited}, "see_sledge"}}) {
    Sandbox game({.steps = steps});
    game.Go(HINT);
    EXPECT_EQ(game.Modules().hints.DialogStep(), chosen);
  }
}

// The card of the way there shows the room as the player left it, and is only a picture.
TEST(Hints, TheWayThereShowsTheRoomAsItStands) {
  // Each copy on the card has the name of the object it shows, with this at its end.
  constexpr char CARD[] = "_int_dialog_hint_card";
  // The saw is made to wait for the apple, so the dialog can choose it only once the apple's step
  // is done.
  Sandbox game({.steps = {APPLE, {SAW.name, SAW.hint, {APPLE.name}}}});
  // the apple is taken, as its step's stage does
  game["spr_apple"].Delete();
  // Deleting the sprite changes only the scene; the step must be marked done as well, or the hint
  // would still lead to the apple.
  game.Modules().progress.SetEventDone(APPLE.name);
  game.Go("grm_grove_wintercastle");
  game.Go(HINT);
  ASSERT_EQ(game.Modules().hints.DialogStep(), "use_saw");
  game.Look("hint_card");
  EXPECT_TRUE(game.Sees(std::string("obj_tree") + CARD));
  EXPECT_FALSE(game.Sees(std::string("spr_apple") + CARD));
  EXPECT_FALSE(game.CanPress(std::string("obj_tree") + CARD));
  // The bounds are optional, and taking their values relies on both objects being there, as the
  // checks above expect of the tree.
  const auto card = *game["spr_int_dialog_hint"].ScreenBounds();
  const auto tree = *game[std::string("obj_tree") + CARD].ScreenBounds();
  EXPECT_TRUE(card.Contains(tree.Center()));

  game.Click("obj_int_dialog_hint_teleport_button");
  game.Wait(1);
  EXPECT_EQ(game.Room(), "rm_grove");
  // The copies must go with the dialog and not stay behind in the room that they show.
  EXPECT_FALSE(game.Exists(std::string("rm_grove") + CARD));
}

TEST(Hints, ReadARecordAsItStandsAtTheClick) {
  // A copy, so that the shared apple step keeps its own target. The lookup then changes the record
  // at the click, from the apple to the tree.
  Step moving = APPLE;
  moving.hint.lookup = [](HintRecord& record) { record.get_obj = "obj_tree"; };
  Sandbox game({.steps = {moving}});
  game.Go(HINT);
  EXPECT_TRUE(game.Exists("obj_hint_obj_tree"));
}

TEST(Hints, LeavingTakesThePlacesEffectAlongAndTheItemsEndsByItself) {
  Sandbox game({.steps = {SAW}});
  game.Click(HINT);
  // The tree's mark belongs to the room and goes with it. The saw's is on the bar, which stays, so
  // it plays to its end within two seconds.
  game.Go("grm_grove_wintercastle");
  EXPECT_FALSE(game.Exists("obj_hint_obj_tree"));
  EXPECT_TRUE(game.Exists("obj_hint_inv_saw"));
  game.Wait(2);
  EXPECT_FALSE(game.Exists("obj_hint_inv_saw"));
}

TEST(Hints, AreRefusedWhileRechargingAndInHardcore) {
  Sandbox casual({.steps = {APPLE}});
  casual.Go(HINT);
  // The first hint spent the charge, and the second comes before it is back.
  casual.Go(HINT);
  EXPECT_EQ(casual.Message(), "hnt_not_ready");
  casual.Look("hint_not_ready");

  Sandbox hardcore({.steps = {APPLE}, .mode = GameMode::HARDCORE});
  hardcore.Modules().hints.ButtonHintClick(true);  // the chained button takes no presses
  hardcore.Wait(0.5);
  EXPECT_EQ(hardcore.Message(), "hnt_hardcore");
  EXPECT_FALSE(hardcore.Exists("obj_hint_spr_apple"));
  hardcore.Look("hint_hardcore");
}

TEST(Hints, InASceneAskTheTaskListAndAreRemembered) {
  Sandbox game({.steps = {APPLE}});
  game.Go("gho_grove_chesthos");
  game.Go(HINT);
  EXPECT_EQ(game.Modules().hints.DialogStep(), std::nullopt);
  EXPECT_TRUE(Recharging(game));
  // The hint is noted in the record of the scene's own win step, and the apple that waits in the
  // room outside plays no part.
  EXPECT_TRUE(game.Record("win_chesthos").Get("hint_clk").IsSet());
}

}  // namespace
}  // namespace game
