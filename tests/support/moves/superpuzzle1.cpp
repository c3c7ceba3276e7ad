// The magic clock: one move in whichever of its five parts is in play.
#include "engine/format.h"
#include "game/levels/level1/superpuzzle/field_board.h"
#include "game/levels/level1/superpuzzle/pairs_board.h"
#include "game/levels/level1/superpuzzle/pentagram_board.h"
#include "game/levels/level1/superpuzzle/relations_board.h"
#include "game/levels/level1/superpuzzle/twist_board.h"
#include "support/moves.h"

namespace play {
namespace {

using engine::Format;
using namespace game::level1;

void MatchPair(Player& player, const std::string& word, const PairsBoard& board) {
  const Value pick = player.Drive().Object(Format("spr_{}_light_add_1", word));
  if (pick.Get("visible").IsSet()) player.Click(*pick.Get("parent").Text());
  int kind = 1;
  while (board.Found(kind)) ++kind;
  for (const int copy : {1, 2}) player.Click(Format("spr_{}_mg1_sign{}_{}", word, kind, copy));
}

// Three drags solve the start position. From anywhere off that road, the way leads back to the start.
void DragChip(Player& player, const std::string& word, const RelationsBoard& board) {
  constexpr std::pair<int, Hex> SOLUTION[] = {{3, {6, 4}}, {6, {4, 4}}, {5, {3, 3}}};
  RelationsBoard on_the_road;
  for (const auto& [chip, cell] : SOLUTION) {
    if (on_the_road.Write() == board.Write()) {
      return player.DragTo(Format("spr_{}_mg2_symb_{}", word, chip),
                           player.Center(Format("spr_{}_mg_2_cell{}_{}", word, cell.row, cell.column)));
    }
    on_the_road.Move(chip, cell);
  }
  player.Reset();
}

std::optional<int> ArrowToGoal(const FieldBoard& board) {
  using enum FieldBoard::Outcome;
  for (int arrow = 1; arrow <= FieldBoard::ARROWS; ++arrow) {
    if (!board.CanWalk(arrow)) continue;
    FieldBoard next = board;
    const FieldBoard::Outcome outcome = next.Walk(arrow);
    if (outcome == ARRIVED || (outcome != EXHAUSTED && ArrowToGoal(next))) return arrow;
  }
  return {};
}

// A walk that is lost runs out, and starts again by itself.
void Walk(Player& player, const std::string& word, const FieldBoard& board) {
  int any_arrow = 1;
  while (!board.CanWalk(any_arrow)) ++any_arrow;
  player.Click(Format("spr_{}_mg3_arrow_{}", word, ArrowToGoal(board).value_or(any_arrow)));
}

// Draws the nearest chip of the right colour towards the first place that lacks it.
void SwapGems(Player& player, const std::string& word, const TwistBoard& board) {
  const auto colour_on = [&](int place) { return TwistBoard::ColourOf(board.ChipOn(place)); };
  int lacking = 1;
  while (colour_on(lacking) == TwistBoard::ColourWanted(lacking)) ++lacking;
  int button = lacking;
  while (colour_on(button + 1) != TwistBoard::ColourWanted(lacking)) ++button;
  player.Click(Format("obj_{}_mg_5_twist_but_{}", word, button));
}

void NextMove(Player& player, const std::string& word) {
  const Value record = player.Record("win_" + word);
  const auto open = [&](int part) { return !record.Get("state").At(part - 1).IsSet(); };
  if (open(1)) return MatchPair(player, word, PairsBoard::Read(record.Get("pairs")));
  if (open(2)) return DragChip(player, word, RelationsBoard::Read(record.Get("relations")));
  if (open(3)) return Walk(player, word, FieldBoard::Read(record.Get("field")));
  if (open(4))
    return player.Click(
        Format("spr_{}_mg_4_sign{}", word, PentagramBoard::Read(record.Get("pentagram")).Next()));
  SwapGems(player, word, TwistBoard::Read(record.Get("twist")));
}

const Moves SUPERPUZZLE1("superpuzzle1", NextMove);

}  // namespace
}  // namespace play
