/*
 * Ties the tile board to the scene. InitPuzzle wires the arrows, and a press in play shifts the
 * board, redraws it, then either starts the win or saves the board to the record. Restore, Skip
 * and Reset change the board as a whole and redraw it the same way, so the pictures follow tiles_.
 */
#include "game/levels/level3/airballoon_puzzle.h"

#include "game/services/cursor.h"

namespace game::level3 {
namespace {

constexpr double ARROW_FADE = 0.3;
constexpr double SKIP_PAUSE = 0.5;
constexpr char TILES[] = "assets/levels/level3/rm_templeofelements/zz_airballoon/layers/mmg/detail{}";

// Names the cell, not the tile lying in it: the objects stay put and only their pictures change.
std::string Tile(int row, int column) { return Format("spr_airballoon_mmg_elem_{}_{}", row, column); }

}  // namespace

void AirballoonPuzzle::InitPuzzle() {
  for (const std::string kind : {"line", "col"}) {
    for (int n = 1; n <= BalloonTiles::SIDE; ++n) {
      const std::string arrow = Format("spr_airballoon_mmg_{}_{}", kind, n);
      // The kind and number are captured by value, as the handler outlives the loop.
      scene[arrow]
          .OnPress([this, kind, n] { Press(kind, n); })
          .OnHover(
              [this, arrow] {
                level.cursor.SetCursor(CURSOR_HAND);
                scene[arrow].FadeTo(1, ARROW_FADE);
              },
              [this, arrow] {
                level.cursor.SetCursor(CURSOR_DEFAULT);
                scene[arrow].FadeTo(0, ARROW_FADE);
              });
    }
  }
}

void AirballoonPuzzle::Restore() {
  tiles_ = BalloonTiles::Read(Record());
  Draw();
}

void AirballoonPuzzle::Draw() const {
  for (int row = 1; row <= BalloonTiles::SIDE; ++row) {
    for (int column = 1; column <= BalloonTiles::SIDE; ++column) {
      const std::string picture = Format(TILES, tiles_.At(row, column));
      scene[Tile(row, column)].SetRes(picture);
      // The lit copy takes the same picture and shows only over a tile at home, as tile 5 at row
      // 2, column 2 does on the start board.
      scene[Tile(row, column) + "_light"].SetRes(picture).SetAlpha(tiles_.Lit(row, column) ? 1 : 0);
    }
  }
}

void AirballoonPuzzle::Press(const std::string& kind, int n) {
  // The arrows hide, but do not go, before the lock is freed and after the box is open.
  if (!InPlay()) return;
  if (kind == "line") {
    tiles_.ShiftRow(n);
  } else {
    tiles_.ShiftColumn(n);
  }
  // Drawn before the win is judged, so the finale plays over the finished picture.
  Draw();
  Sfx("aud_clk_chip");
  // The solving move is not kept: a win cut short comes back one move before it.
  if (tiles_.Solved()) return Win(Opens(), opened_);
  tiles_.Write(EditRecord());
}

Action AirballoonPuzzle::Opens() const {
  return InOrder({Sounds("aud_win_airballoon"), Plays("anm_airballoon_mmg_open"),
                  Together({Fades("obj_airballoon_mmg", 0),
                            Sets([this] { scene["spr_airballoon_box_open"].SetVisible(true); }),
                            InOrder({Waits(0.3), Together({Fades("spr_airballoon_box_cover", 0),
                                                           Fades("spr_airballoon_umbrella", 1),
                                                           Fades("spr_airballoon_box_cover_open", 1)})})})});
}

void AirballoonPuzzle::Skip(const std::string&) {
  tiles_.Solve();
  Draw();
  Win(InOrder({Waits(SKIP_PAUSE), Opens()}), opened_);
}

void AirballoonPuzzle::Reset(const std::string&) {
  tiles_.Reset();
  // Saved at once, or the next Restore would bring back the board from before the reset.
  tiles_.Write(EditRecord());
  Draw();
}

}  // namespace game::level3
