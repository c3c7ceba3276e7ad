// The second dial: chips are dragged from cell to cell, and their links turn to their partners.
#include <utility>

#include "engine/pointer.h"
#include "game/levels/level1/superpuzzle/part.h"
#include "game/levels/level1/superpuzzle/relations_board.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

constexpr Color CONNECT{0.392156, 1, 1};
constexpr Color DISCONNECT{1, 0.392156, 0.392156};

// A link's picture points up, and a column is √3 rows wide.
double AngleOf(Hex way) { return std::atan2(-way.column * std::numbers::sqrt3, -way.row); }

class Relations : public Part {
 public:
  explicit Relations(PartHost host) : Part(std::move(host)) {
    for (int chip = 1; chip <= RelationsBoard::CHIPS; ++chip) {
      level_.cursor.ShowOnHover(Chip(chip), CURSOR_HAND);
      Chip(chip).On(Event::DRAG_START, [this, chip] { Lift(chip); }).On(Event::DROP, [this] { Drop(); });
    }
    for (const Hex cell : RelationsBoard::Cells()) {
      Cell(cell).On(Event::DRAG_ENTER, [this, cell] { PointAt(cell); }).On(Event::DRAG_LEAVE, [this] {
        PointAt({});
      });
    }
  }

  void Load(const Value& saved) override {
    board_ = RelationsBoard::Read(saved);
    Show(board_);
  }

  Value Save() const override { return board_.Write(); }

  // A key can close the room while a chip is in the hand. That is no move.
  void Suspend() override {
    if (!std::exchange(carried_, std::nullopt)) return;
    level_.engine.pointer.EndDrag();
    Show(board_);
  }

 private:
  Object Chip(int chip) const { return Obj("spr_superpuzzle1_mg2_symb_{}", chip); }
  Object Cell(Hex cell) const { return Obj("spr_superpuzzle1_mg_2_cell{}_{}", cell.row, cell.column); }

  // The chip in the hand follows the pointer: only its links are shown.
  void Show(const RelationsBoard& board) const {
    for (int chip = 1; chip <= RelationsBoard::CHIPS; ++chip) {
      const auto& [cell, links] = board.GetChip(chip);
      if (chip != carried_) Chip(chip).SetPos(Cell(cell)->pos);
      Chip(chip).SetDepth(chip == carried_ ? 1 : 0);
      bool content = true;
      for (int number = 1; const auto [way, connected] : links) {
        Obj("spr_superpuzzle1_mg2_symb_{}_link_{}", chip, number++)
            .SetAngle(AngleOf(way))
            .SetTint(connected ? CONNECT : DISCONNECT);
        content = content && connected;
      }
      // The number of neighbours that it wants says, in the links' colours, whether it has them all.
      Obj("txt_superpuzzle1_mg2_symb_{}_wants", chip).SetTint(content ? CONNECT : DISCONNECT);
    }
  }

  // The cell under a carried chip lights up, and the links show what the chip would join there: its own
  // and its new neighbours' turn to meet in blue before it is let go. Inventory items are carried over the
  // cells too.
  void PointAt(std::optional<Hex> cell) {
    if (target_) Cell(*target_).SetVisible(false);
    target_ = carried_ ? cell : std::nullopt;
    if (!carried_) return;
    if (target_) Cell(*target_).SetVisible(true);
    RelationsBoard there = board_;
    there.Lift(*carried_);
    if (target_ && !Taken(*target_)) there.Move(*carried_, target_);
    Show(there);
  }

  bool Taken(Hex cell) const {
    for (int chip = 1; chip <= RelationsBoard::CHIPS; ++chip) {
      if (chip != carried_ && board_.GetChip(chip).cell == cell) return true;
    }
    return false;
  }

  void Lift(int chip) {
    Sfx("aud_drag_crystal");
    carried_ = chip;
    RelationsBoard lifted = board_;
    lifted.Lift(chip);
    Show(lifted);
  }

  void Drop() {
    const std::optional<int> chip = std::exchange(carried_, std::nullopt);
    if (!chip) return;
    Sfx("aud_drop_crystal");
    board_.Move(*chip, target_);
    Show(board_);
    EndMove(board_.Solved());
  }

  RelationsBoard board_;
  std::optional<int> carried_;
  std::optional<Hex> target_;
};

}  // namespace

std::unique_ptr<Part> MakeRelations(PartHost host) { return std::make_unique<Relations>(std::move(host)); }

}  // namespace game::level1
