#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/pointer.h"
#include "support/moves.h"
#include "support/moves/finalmg.h"
#include "support/saved_game.h"
#include "support/story.h"
#include "support/variant_test.h"

namespace play {
namespace {

using namespace game::level1;

constexpr char WORD[] = "finalmg";
constexpr char WIN[] = "win_finalmg";

// A stage with all its pieces in place but the last few.
HexGame Packed(int stage, int pieces_left) {
  HexGame game(stage);
  for (int piece = 1; piece <= game.board.PieceCount() - pieces_left; ++piece) {
    game.board.Put(piece, SolutionCell(game.PieceSet(), piece));
  }
  return game;
}

Value Started(const HexGame& game) { return Value::Table{{"start", 1}, {"done", 0}, {"game", game.Write()}}; }

// In no time at all, so that the piece before it is still landing.
void Flick(Player& player, const std::string& word, int set, int piece) {
  player.Drive().Press(player.Drive().Point(PieceName(word, set, piece)).value());
  player.Drive().Release(CellCenter(player, word, SolutionCell(set, piece)));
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
  Player player(SavedBefore(CHAPTER_1, "opn_caverm", "rm_caverm"), "level1");
  player.skips_scenes = false;
  player.Settle();
  EXPECT_FALSE(player.CanPress("gmg_caverm_finalmg"));
  EXPECT_EQ(Shown(player), "bbt_caverm_arrival") << "coming into the cave passes without a word";
  player.Look("cave");
  player.Click("obj_caverm_clk_brother");
  player.Wait(2);
  player.Look("cave-talk");
  player.Settle();
  ASSERT_EQ(player.Room(), "mg_finalmg");

  player.Click("grm_finalmg_caverm");
  player.Settle();
  player.Restart();
  player.Look("cave-after");
  EXPECT_TRUE(player.Sees("spr_caverm_tim_front"));
  Approach(player, WIN);
  // The closing film comes through black once the board is whole.
  while (!SavedHexGame(player, WORD).board.Full()) MakeMove(player, WORD);
  player.Wait(3);
  EXPECT_TRUE(player.Sees("vid_finalmg_outro_lvl1"));
  player.Look("finalmg-outro");
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  player.Settle();
  ExpectHandedOver(player);
}

TEST(FinalMg, ClosingTheGameAsItIsWonStillLeadsIntoChapter2) {
  for (const double seconds : {0.1, 2.0, 6.0}) {  // the landing, the attack, the closing video
    drive::DriverOptions saved = SavedBefore(CHAPTER_1, WIN, "mg_finalmg");
    (*saved.profile)["progress"]["std"][WIN] = Started(Packed(4, 1));
    Player player(saved, "level1");
    Flick(player, WORD, 2, 10);
    player.Wait(seconds);
    player.Restart();
    player.Settle();
    ExpectHandedOver(player);
  }
}

// The last attack, whether the board was filled or skipped, plays without the board's buttons over it.
TEST(FinalMg, TheLastAttackPlaysWithoutTheBoardsButtons) {
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "filled");
    drive::DriverOptions saved = SavedBefore(CHAPTER_1, WIN, "mg_finalmg");
    (*saved.profile)["progress"]["std"][WIN] = Started(Packed(4, 1));
    Player player(saved, "level1");
    player.Settle();
    ASSERT_TRUE(player.CanPress(Player::RESET_BUTTON));
    if (skipped) {
      player.Wait(600);  // the skip's recharge
      player.Skip();
    } else {
      Flick(player, WORD, 2, 10);
    }
    player.Wait(2.5);  // the attack plays
    ASSERT_FALSE(player.Sees("vid_finalmg_outro_lvl1"));
    EXPECT_FALSE(player.Sees("obj_int_button_info_impl"));
    EXPECT_FALSE(player.Sees(Player::RESET_BUTTON));
    player.Settle();
    ExpectHandedOver(player);
  }
}

class HexBoard : public VariantTest {
 protected:
  HexBoard() : VariantTest("mg") {}

  Player PlayerAt(const HexGame& game) { return Player(SavedWith(Started(game)), LevelName()); }
  Vec2 At(Player& player, Cell cell) { return CellCenter(player, word, cell); }

  void ExpectAtStartOf(Player& player, int stage) {
    const HexGame start(stage);
    EXPECT_EQ(player.Record(win).Get("game").ToJson(),
              (InStory() ? start.Write() : start.WriteReplay()).ToJson());
  }
};

// Pointed at, the scroll grows towards the board, so that its rune reads, and stays grown while pointed at;
// once the pointer goes to the board, it is back at its size and place.
TEST_P(HexBoard, TheScrollPointedAtGrowsToBeRead) {
  Player player = PlayerAt(HexGame(1));
  player.Settle();
  const std::string dot = Name("obj", "paint1") + "_start";
  const Vec2 at_rest = player.Center(dot);
  const auto scale = [&] {
    return player.Drive().Object(Name("obj", "paints")).Get("scale_x").Number().value_or(0);
  };
  player.Drive().Move(player.Center(Name("spr", "scroll")));
  player.Wait(0.3);
  EXPECT_GT(scale(), 1.3) << "the scroll pointed at stays as small as it was";
  player.Look(word + "-scroll-pointed-at");
  player.Drive().Move(At(player, {6, 6}));
  player.Wait(0.1);
  EXPECT_EQ(scale(), 1);
  EXPECT_LT((player.Center(dot) - at_rest).Length(), 0.5);
}

TEST_P(HexBoard, AStrokeStepsBackAndVanishesWhenLetGo) {
  Player player = PlayerAt(HexGame(2));
  player.Settle();
  const auto lit = [&] { return player.Find(Name("obj", "lights"), Name("spr", "cell_light_")).size(); };
  player.Drive().Press(At(player, {9, 9}));
  for (const Cell corner : {Cell{6, 6}, {5, 5}, {3, 5}}) player.Drive().Move(At(player, corner));
  EXPECT_EQ(lit(), 7);
  EXPECT_TRUE(player.Sees(Name("spr", "line_7")));
  EXPECT_TRUE(player.Sees(Name("spr", "point_5_5")));
  player.Look(word + "-stroke");
  player.Drive().Move(At(player, {4, 5}));
  EXPECT_EQ(lit(), 6);
  player.Drive().Release(At(player, {4, 5}));
  EXPECT_EQ(lit(), 0);

  player.ClickAt(At(player, {9, 9}));
  EXPECT_EQ(lit(), 0);

  MakeMove(player, word);
  ExpectAtStartOf(player, 3);
}

TEST_P(HexBoard, APieceIsTakenByAnyCellAndCarriedByItsAnchor) {
  Player player = PlayerAt(Packed(3, 7));
  const std::string piece = PieceName(word, 1, 2);
  const Cell anchor = SolutionCell(1, 2);
  const Cell gap = anchor + Cell{-1, -1};
  player.Drive().Press(At(player, gap));
  EXPECT_EQ(player.Drive().GetEngine().pointer.Dragged(), "");
  player.Drive().Release(At(player, gap));

  // Let go a cell off its place, where it would cover the first piece, it lands on a cell beside that where
  // it fits.
  const Cell higher = anchor - Cell{1, 0};
  player.ClickAt(At(player, anchor + Cell{0, 2}));
  player.Drive().Move(At(player, anchor) + Vec2{10, -12});
  player.Wait(0.3);
  player.Look(word + "-carry");
  player.ClickAt(At(player, higher));
  const std::optional<Cell> landed = SavedHexGame(player, word).board.Anchor(2);
  EXPECT_TRUE(landed && *landed != higher && (landed->Center() - higher.Center()).Length() <= 2 * HEX_EDGE)
      << "it did not land beside where it was let go";

  player.Wait(1);
  player.DragTo(piece, player.Drive().Point(Name("obj", "cell_10_4")).value());
  EXPECT_EQ(SavedHexGame(player, word).board.Anchor(2), anchor);

  player.Wait(1);
  player.DragTo(piece, player.Drive().Point(Name("obj", "parts_start_cell")).value());
  EXPECT_FALSE(SavedHexGame(player, word).board.Anchor(2));

  // Where it fits nowhere near, it goes home and says why: over another piece, or half over the rim.
  const HexGame game = SavedHexGame(player, word);
  const Cells cells = BoardCells();
  const auto fits_near = [&](Cell cell) {
    return std::ranges::any_of(cells, [&](Cell other) {
      return other.Inner() && (other.Center() - cell.Center()).Length() <= 2 * HEX_EDGE &&
             game.board.Fits(2, other);
    });
  };
  const auto refused = [&](bool rim) {
    return std::ranges::find_if(cells, [&](Cell cell) {
      const Cells under = game.board.CellsUnder(2, cell);
      const bool over_rim = std::ranges::any_of(under, [](Cell part) { return !part.Inner(); });
      const bool over_piece =
          std::ranges::any_of(under, [&](Cell part) { return part.Inner() && game.board.PieceOn(part); });
      return cell.Inner() && !fits_near(cell) && (rim ? over_rim : over_piece && !over_rim);
    });
  };
  for (const auto& [rim, said] : {std::pair{false, "bbt_finalmg_on_piece"}, {true, "bbt_finalmg_on_rim"}}) {
    const auto at = refused(rim);
    ASSERT_NE(at, cells.end());
    EXPECT_EQ(Answer(player, [&] { player.DragTo(piece, At(player, *at)); }), said);
    EXPECT_FALSE(SavedHexGame(player, word).board.Anchor(2));
    player.Wait(1);
  }
}

// A piece laid where it fits, yet so that some cell is left where no piece still at home can reach it, stays
// there and says at once that the board cannot fill so, with that cell lit.
TEST_P(HexBoard, APieceThatStrandsACellSaysSoAndShowsTheCell) {
  Player player = PlayerAt(HexGame(3));
  player.Settle();
  const HexGame game = SavedHexGame(player, word);
  std::optional<std::pair<int, Cell>> stranding;
  for (int piece = 1; piece <= game.board.PieceCount() && !stranding; ++piece) {
    for (const Cell cell : BoardCells()) {
      PackingBoard board = game.board;
      if (board.Put(piece, cell) && board.Stranded()) {
        stranding = {piece, cell};
        break;
      }
    }
  }
  ASSERT_TRUE(stranding);
  const auto [piece, cell] = *stranding;
  EXPECT_EQ(Answer(player, [&] { player.DragTo(PieceName(word, 1, piece), At(player, cell)); }),
            "bbt_finalmg_stranded");
  EXPECT_EQ(SavedHexGame(player, word).board.Anchor(piece), cell);
  EXPECT_EQ(player.Find(Name("obj", "lights"), Name("spr", "cell_light_")).size(), 1);
  player.Look(word + "-stranded");
}

// In the casual game a piece laid where it fits and strands nothing, yet leaves a board that the pieces left
// can no longer fill, says so at once and lights itself; in the advanced game it lies there in silence.
TEST_P(HexBoard, InTheCasualGameAPieceLaidOnADeadEndSaysSo) {
  const HexGame start(3);
  std::optional<std::pair<int, Cell>> dead_end;
  for (int piece = 1; piece <= start.board.PieceCount() && !dead_end; ++piece) {
    for (const Cell cell : BoardCells()) {
      PackingBoard board = start.board;
      if (board.Put(piece, cell) && !board.Stranded() && !board.ShutIn() && !board.CanFill()) {
        dead_end = {piece, cell};
        break;
      }
    }
  }
  ASSERT_TRUE(dead_end);
  const auto [piece, cell] = *dead_end;
  for (const int mode : {0, 1}) {
    drive::DriverOptions options = SavedWith(Started(start));
    (*options.profile)["gamemode"] = mode;
    Player player(options, LevelName());
    player.Settle();
    EXPECT_EQ(Answer(player, [&] { player.DragTo(PieceName(word, 1, piece), At(player, cell)); }),
              mode == 0 ? "bbt_finalmg_dead_end" : "")
        << mode;
    EXPECT_EQ(SavedHexGame(player, word).board.Anchor(piece), cell);
    EXPECT_EQ(player.Find(Name("obj", "lights"), Name("spr", "cell_light_")).size(),
              mode == 0 ? start.board.CellsUnder(piece, cell).size() : 0)
        << mode;
    if (mode == 0) player.Look(word + "-dead-end");
  }
}

// Before it is let go, a carried piece shows over itself the cells it would take: rimmed gold where it fits,
// crossed where something is in its way; and in red the cells that the move would leave beyond filling. A
// refused drop keeps its crosses a moment as the piece glides home, then they go.
TEST_P(HexBoard, ACarriedPieceShowsWhereItWouldLieAndWhatItWouldLeaveUnfillable) {
  const HexGame start = Packed(4, 5);
  const int set = start.PieceSet();
  const Cells cells = BoardCells();
  const auto fits_near = [&](int piece, Cell cell) {
    return std::ranges::any_of(cells, [&](Cell other) {
      return other.Inner() && (other.Center() - cell.Center()).Length() <= 2 * HEX_EDGE &&
             start.board.Fits(piece, other);
    });
  };
  // For a piece at home: a place where it fits but leaves the board unfillable, and one where it fits nowhere
  // near.
  std::optional<std::tuple<int, Cell, Cell>> places;
  for (int piece = start.board.PieceCount(); piece > 0 && !places; --piece) {
    if (start.board.Anchor(piece)) continue;
    std::optional<Cell> bad;
    std::optional<Cell> refused;
    for (const Cell cell : cells) {
      PackingBoard board = start.board;
      if (board.Put(piece, cell) && (board.Stranded() || board.ShutIn())) bad = cell;
      if (cell.Inner() && !fits_near(piece, cell)) refused = cell;
    }
    if (bad && refused) places = {piece, *bad, *refused};
  }
  ASSERT_TRUE(places);
  const auto [piece, bad, refused] = *places;

  Player player = PlayerAt(start);
  player.Settle();
  const auto drawn = [&](std::string_view layer) {
    int count = 0;
    for (const char* group : {"lights", "landing"}) {
      for (const std::string& name : player.Find(Name("obj", group), Name("spr", "")))
        count += player.Drive().Object(name).Get("res").Text().value_or("").ends_with(layer);
    }
    return count;
  };
  const std::string name = PieceName(word, set, piece);
  player.Drive().Press(player.Drive().Point(name).value());
  const Cell goal = SolutionCell(set, piece);
  player.Drive().Move(At(player, goal));
  EXPECT_EQ(drawn("land_fit"), start.board.CellsUnder(piece, goal).size());
  EXPECT_EQ(drawn("cellwarn"), 0);

  player.Drive().Move(At(player, bad));
  EXPECT_EQ(drawn("land_fit"), start.board.CellsUnder(piece, bad).size());
  EXPECT_GT(drawn("cellwarn"), 0) << "what the move would leave unfillable is not shown before the release";
  player.Look(word + "-carried-bad");

  Cells under = start.board.CellsUnder(piece, refused);
  std::erase_if(under,
                [&](Cell cell) { return std::ranges::find(cells, cell) == cells.end(); });  // not drawn
  const auto in_the_way =
      std::ranges::count_if(under, [&](Cell cell) { return !cell.Inner() || start.board.PieceOn(cell); });
  player.Drive().Move(At(player, refused));
  EXPECT_EQ(drawn("land_fit"), 0);
  EXPECT_EQ(drawn("land_clash"), in_the_way);
  EXPECT_EQ(drawn("land_clash") + drawn("land_free"), under.size());
  EXPECT_EQ(drawn("cellwarn"), 0);
  player.Look(word + "-carried-refused");

  player.Drive().Release(At(player, refused));
  EXPECT_EQ(drawn("land_clash"), in_the_way) << "a refused drop does not show what was in its way";
  player.Wait(2.5);
  EXPECT_FALSE(SavedHexGame(player, word).board.Anchor(piece));
  EXPECT_TRUE(player.Find(Name("obj", "landing"), Name("spr", "")).empty()) << "the crosses stay behind";
}

// Pointed at in its tray, a piece grows to be read, keeping the spot pointed at under the pointer so that it
// stays pointed at; once the pointer leaves, it is small at home again.
TEST_P(HexBoard, APiecePointedAtInItsTrayGrowsToBeRead) {
  const HexGame start = Packed(3, 1);
  Player player = PlayerAt(start);
  player.Settle();
  const Vec2 aside = player.Center(Name("obj", "cells"));
  const auto scale = [&](const std::string& name) {
    return player.Drive().Object(name).Get("scale_x").Number().value_or(0);
  };
  for (int piece = 1; piece <= start.board.PieceCount(); ++piece) {
    if (start.board.Anchor(piece)) continue;
    SCOPED_TRACE(piece);
    const std::string name = PieceName(word, start.PieceSet(), piece);
    const Vec2 home = player.Center(name);
    const double small = scale(name);
    player.Drive().Move(player.Drive().Point(name).value());
    player.Wait(0.3);
    EXPECT_GT(scale(name), 1.5 * small) << "a piece pointed at in its tray stays small";
    if (piece == 1) player.Look(word + "-piece-pointed-at");
    player.Drive().Move(aside);
    player.Wait(0.1);
    EXPECT_EQ(scale(name), small);
    EXPECT_LT((player.Center(name) - home).Length(), 0.5);
  }
}

TEST_P(HexBoard, ResetCancelsTheLastLanding) {
  Player player = PlayerAt(Packed(3, 1));
  player.Settle();
  const Vec2 home = player.Center(PieceName(word, 1, 9));
  Flick(player, word, 1, 9);
  player.Reset();
  player.Wait(1);
  ExpectAtStartOf(player, 3);
  EXPECT_EQ(player.Center(PieceName(word, 1, 9)), home);
  player.Look(word + "-stage3");
}

TEST_P(HexBoard, TwoLastLandingsWinOneStageAndTheNextIsSavedEmpty) {
  Player player = PlayerAt(Packed(3, 2));
  Flick(player, word, 1, 8);
  Flick(player, word, 1, 9);
  player.Wait(1);
  ExpectAtStartOf(player, 4);
  player.Settle();
  ASSERT_EQ(player.Room(), room);
  EXPECT_FALSE(player.Done(win));
  EXPECT_TRUE(player.CanPress(PieceName(word, 2, 10)));
  player.Look(word + "-stage4");
}

TEST_P(HexBoard, TheButtonsKeepToTheRightEdgeInBothWidths) {
  Player player = PlayerAt(HexGame(4));
  player.Settle();
  for (const bool wide : {false, true}) {
    player.Drive().GetEngine().SetWidescreen(wide);
    player.Wait(1);
    for (const char* button : {"obj_int_button_info_impl", Player::RESET_BUTTON})
      EXPECT_EQ(player.Center(button).x, 947 + wide * engine::WIDE_MARGIN) << button;
    player.Look(word + (wide ? "-wide" : "-narrow"));
  }
}

PLAY_IN_STORY_AND_REPLAY(HexBoard, "finalmg");

}  // namespace
}  // namespace play
