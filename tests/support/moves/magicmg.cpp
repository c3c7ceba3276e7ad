// The locket's colours: the button that makes the glowing patch largest, read from the saved picture.
#include <algorithm>

#include "engine/format.h"
#include "game/levels/level3/colour_field.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level3::ColourField;
using Cell = ColourField::Cell;

// Once the picture shows one colour, the win is on its way, through the teleport in the story.
bool ShowsWhole(Player& player, const std::string& word) {
  const auto picture = [&](Cell cell) {
    return player.Drive()
        .Object(engine::Format("spr_{}_object_{}_{}", word, cell.row, cell.column))
        .Get("res");
  };
  const Value first = picture(ColourField::START);
  return std::ranges::all_of(ColourField::Cells(), [&](Cell cell) { return picture(cell) == first; });
}

void NextMove(Player& player, const std::string& word) {
  if (ShowsWhole(player, word)) return player.Settle();
  const auto field = ColourField::Read(player.Record("win_" + word).Get("state"));
  if (!field) return player.Reset();
  int best = 0;
  std::size_t largest = 0;
  for (int colour = 1; colour <= ColourField::COLOURS; ++colour) {
    ColourField tried = *field;
    if (!tried.Recolour(colour)) continue;
    if (const std::size_t size = tried.Region().size(); size > largest) {
      best = colour;
      largest = size;
    }
  }
  player.Click(engine::Format("spr_{}_button{}", word, best));
}

const Moves MAGICMG("magicmg", NextMove);

}  // namespace
}  // namespace play
