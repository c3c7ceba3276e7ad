/*
 * Leaves the choosing and swapping of strips to the board and supplies what surrounds it: the
 * light on a chosen strip, the motion of a swap, and the saved record. Each finished swap either
 * wins through the opening animation or saves the arrangement. Restoring and resetting change the
 * board first and save after, so the record follows the board. A skip slides the strips home and
 * then runs the same opening.
 */
#include "game/levels/level1/pennant_puzzle.h"

namespace game::level1 {
namespace {

constexpr char FRESCO[] = "spr_pennant_fresco";
constexpr char OPENING[] = "anm_pennant_open_fresco";
constexpr char GOAL[] = "spr_pennant_goal";

constexpr double SELECTED_LIGHT = 1;
constexpr double LIFTED_SCALE = 1.02;
constexpr double SKIP_TIME = 0.3;

}  // namespace

PennantPuzzle::PennantPuzzle(Level& level, Steps& room, Names needs)
    : ZonePuzzle(level, room, "pennant", std::move(needs)), board_(level, Arrangement({4, 1, 2, 5, 6, 3})) {}

void PennantPuzzle::InitPuzzle() {
  board_.Init({
      .pieces = "spr_pennant_detail",
      .select_sound = "aud_clk_pennantpiece",
      .swap_sound = "aud_pennantpieces_replace",
      .highlight = [this](const auto& strip,
                          bool on) { scene[strip + "_light"].SetAlpha(on ? SELECTED_LIGHT : 0); },
      .move = [this](const auto& strip, Vec2 from, Vec2 to, bool) { return Slides(strip, from, to); },
      .swapped = [this] { board_.Now().Solved() ? Win(Opens()) : Save(); },
  });
}

void PennantPuzzle::Restore() {
  board_.Restore(Record().Get("state"));
  // Written back at once, so the record matches whatever arrangement the board now holds.
  Save();
}

void PennantPuzzle::ShowWon() {
  Delete({FRESCO, OPENING, GOAL});
  Enable({"spr_pennant_chestamulet2"});
}

void PennantPuzzle::Skip(const std::string&) { Win(InOrder({board_.SlidesHome(SKIP_TIME), Opens()})); }

void PennantPuzzle::Reset(const std::string&) {
  board_.Reset();
  Save();
}

// The strip swells by 2% in the first 0.1 seconds, travels from 0.1 to 0.4, and settles by 0.5.
// Its depth is 1 for the whole move and returns to 0 only after both tracks end.
Action PennantPuzzle::Slides(const std::string& strip, Vec2 from, Vec2 to) const {
  const Keys lift{{0, LINEAR, 1}, {0.1, LINEAR, LIFTED_SCALE}, {0.4, LINEAR, LIFTED_SCALE}, {0.5, LINEAR, 1}};
  const auto depth = [this, strip](double value) {
    return Does([=, this] { scene[strip].SetDepth(value); });
  };
  return InOrder(
      {depth(1),
       Together({Animates(strip, Track::POS, {{0, LINEAR, from}, {0.1, LINEAR, from}, {0.4, LINEAR, to}}),
                 Animates(strip, Track::SCALE, lift)}),
       depth(0)});
}

// The strips melt into one cloth, which rolls up.
Action PennantPuzzle::Opens() const {
  return InOrder({Sounds("aud_win_zz_pennant"), Waits(0.4),
                  Together({Fades(OPENING, 1), Fades(FRESCO, 0), Fades(GOAL, 0)}), Plays(OPENING),
                  Deletes({GOAL})});
}

void PennantPuzzle::Save() { EditRecord()["state"] = board_.Now().Write(); }

}  // namespace game::level1
