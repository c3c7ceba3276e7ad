/*
 * Plays the final minigame of chapter 1 and the handover to chapter 2. Most tests build a board in
 * memory, write it into a profile as the minigame's record, and start the game there, so that only
 * the last moves need to be made. They then press and release within one moment, or restart at
 * chosen times, to make landings, a reset and the win overlap. The result is read from the saved
 * record, which has to match the state of a stage exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/pointer.h"
#include "support/moves.h"
#include "support/moves/finalmg.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using namespace game::level1;

constexpr char WORD[] = "finalmg";
constexpr char WIN[] = "win_finalmg";

// A stage with all its pieces in place but the last few.
HexGame Packed(int stage, int pieces_left) {
  HexGame game(stage);
  // Pieces go in by rising number, so the ones left over have the highest numbers: with 9 pieces
  // and 2 left, 1 to 7 are placed, and 8 and 9 remain.
  for (int piece = 1; piece <= game.board.PieceCount() - pieces_left; ++piece) {
    game.board.Put(piece, SolutionCell(game.PieceSet(), piece));
  }
  return game;
}

drive::DriverOptions SavedAt(const HexGame& game) {
  // The save from just before the win supplies the rest of the story. Only the minigame's own
  // record is replaced, with one that is started, not done and holds this board.
  drive::DriverOptions options = SavedBefore(WIN, "mg_finalmg");
  (*options.profile)["progress"]["std"][WIN] =
      Value::Table{{"start", 1}, {"done", 0}, {"game", game.Write()}};
  return options;
}

// In no time at all, so that the piece before it is still landing.
void Flick(Player& player, int set, int piece) {
  // A piece that cannot be pressed has no point, and value() then throws, so a wrong setup does
  // not pass unnoticed.
  player.Drive().Press(player.Drive().Point(PieceName(WORD, set, piece)).value());
  player.Drive().Release(CellCenter(player, WORD, SolutionCell(set, piece)));
}

// The whole record is compared with that of a fresh stage, so one piece left on the board is
// enough to fail.
void ExpectAtStartOf(Player& player, int stage) {
  EXPECT_EQ(player.Record(WIN).Get("game").ToJson(), HexGame(stage).Write().ToJson());
}

void ExpectHandedOver(Player& player) {
  ASSERT_TRUE(player.Await([&] { return player.Level() != "level1"; }));
  // Without a quit: only what is on the disk counts.
  Player later({.data_dir = player.Drive().DataDir()});
  const Value story = later.Drive().Profile().Get("progress").Get("std");
  EXPECT_TRUE(story.Get(WIN).Get("done").IsSet());
  EXPECT_EQ(story.Get("common").Get("chapter").Text(), "level2");
  EXPECT_EQ(story.Get("common").Get("currentroom").Text(), "rm_ruins");
}

TEST(Cave, TheTalkWithTimLeadsThroughTheDuelIntoChapter2) {
  Player player(SavedBefore("opn_caverm", "rm_caverm"), "level1");
  player.skips_scenes = false;
  player.Settle();
  EXPECT_FALSE(player.CanPress("gmg_caverm_finalmg"));
  player.Look("cave");
  player.Click("obj_caverm_clk_brother");
  player.Wait(2);
  player.Look("cave-talk");
  player.Settle();
  ASSERT_EQ(player.Room(), "mg_finalmg");

  // The minigame is left unsolved and the game restarted, so the cave has to be drawn from the
  // save and the duel entered a second time.
  player.Click("grm_finalmg_caverm");
  player.Settle();
  player.Restart();
  player.Look("cave-after");
  EXPECT_TRUE(player.Sees("spr_caverm_tim_front"));
  Approach(player, WIN);
  Solve(player, WORD);
  player.Wait(2.5);
  player.Look("finalmg-won");
  player.Click("obj_int_dialog_task");
  player.Wait(3);
  EXPECT_TRUE(player.Sees("vid_finalmg_outro_lvl1"));
  player.Look("finalmg-outro");
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  player.Settle();
  ExpectHandedOver(player);
}

TEST(FinalMg, ClosingTheGameAsItIsWonStillLeadsIntoChapter2) {
  for (const double seconds : {0.1, 2.0, 6.0}) {  // the landing, the attack, what follows the win
    Player player(SavedAt(Packed(4, 1)), "level1");
    // Stage 4 is packed but for its last piece, number 10, and this move wins the game.
    Flick(player, 2, 10);
    player.Wait(seconds);
    // The restart cuts off whatever was running at that moment. The handover must then be
    // completed from the save alone.
    player.Restart();
    player.Settle();
    ExpectHandedOver(player);
  }
}

TEST(FinalMg, AStrokeIsHeldOrClickedAlongAndVanishesWhenGivenUp) {
  Player player(SavedAt(HexGame(2)), "level1");
  const Cells corners{{9, 9}, {6, 6}, {5, 5}};
  const auto lit = [&] { return player.Drive().Object("obj_finalmg_lights").Get("children").Items().size(); };
  player.Drive().Press(CellCenter(player, WORD, corners[0]));
  // The button is let go at the second corner, short of the end of the stroke, so the stroke is
  // given up and no light stays.
  player.Drive().Release(CellCenter(player, WORD, corners[1]));
  EXPECT_EQ(lit(), 0);

  for (const Cell cell : corners) player.ClickAt(CellCenter(player, WORD, cell));
  // Three clicks light five cells, since the cells between the corners count too: 9, 8, 7 and 6
  // along the first line, then 5.
  EXPECT_EQ(lit(), 5);
  player.Look("finalmg-stroke");
  // A click on the corner reached last gives the stroke up.
  player.ClickAt(CellCenter(player, WORD, corners.back()));
  EXPECT_EQ(lit(), 0);

  // Clicking along the stage's whole figure wins stage 2, and the record already stands at stage 3
  // while the attack is being shown.
  for (const Cell cell : GetPathStage(2).figure) player.ClickAt(CellCenter(player, WORD, cell));
  player.Wait(1.45);
  player.Look("finalmg-attack");
  ExpectAtStartOf(player, 3);
}

TEST(FinalMg, APieceIsClickedUpByAnyCellAndCarriedByItsAnchor) {
  Player player(SavedAt(Packed(3, 7)), "level1");
  const std::string piece = PieceName(WORD, 1, 2);
  const Cell anchor = SolutionCell(1, 2);
  // This cell lies next to the anchor but is not part of the piece, so a click on it must pick up
  // nothing.
  const Cell gap = anchor + Cell{-1, -1};
  player.ClickAt(CellCenter(player, WORD, gap));
  EXPECT_EQ(player.Drive().GetEngine().pointer.Dragged(), "");

  const Cell higher = anchor - Cell{1, 0};
  // The piece is picked up by a cell two away from its anchor. The clicks after that place the
  // anchor itself under the pointer, not the cell that was clicked.
  player.ClickAt(CellCenter(player, WORD, anchor + Cell{0, 2}));
  player.Drive().Move(CellCenter(player, WORD, anchor) + Vec2{10, -12});
  player.Wait(0.3);
  player.Look("finalmg-carry");
  player.ClickAt(CellCenter(player, WORD, higher));
  EXPECT_FALSE(SavedHexGame(player, WORD).board.Anchor(2)) << "it would cover the first piece";

  player.Wait(1);
  player.Carry(piece, "obj_finalmg_cell_10_4");
  // After the refused place the piece can still be carried to its own cell, and the saved board
  // then has it at the anchor.
  EXPECT_EQ(SavedHexGame(player, WORD).board.Anchor(2), anchor);
}

TEST(FinalMg, ResetCancelsTheLastLanding) {
  Player player(SavedAt(Packed(3, 1)), "level1");
  player.Settle();
  const Vec2 home = player.Center(PieceName(WORD, 1, 9));
  Flick(player, 1, 9);
  // The reset comes while the piece is still landing. The wait after it would be long enough for
  // the landing to finish and win the stage, so the record must still show stage 3 at its start.
  player.Click("obj_int_button_reset_impl");
  player.Wait(1);
  ExpectAtStartOf(player, 3);
  EXPECT_EQ(player.Center(PieceName(WORD, 1, 9)), home);
  player.Look("finalmg-stage3");
}

TEST(FinalMg, TwoLastLandingsWinOneStageAndTheNextIsSavedEmpty) {
  Player player(SavedAt(Packed(3, 2)), "level1");
  Flick(player, 1, 8);
  // Piece 9 is let go while piece 8 is still landing, so both landings end on a full board.
  Flick(player, 1, 9);
  player.Wait(1);
  // Winning twice would have skipped stage 4 or put something on its board. The record must be
  // that of stage 4 untouched, with the whole game not yet won.
  ExpectAtStartOf(player, 4);
  player.Settle();
  EXPECT_FALSE(player.Done(WIN));
  EXPECT_TRUE(player.CanPress(PieceName(WORD, 2, 10)));
  player.Look("finalmg-stage4");
}

}  // namespace
}  // namespace play
