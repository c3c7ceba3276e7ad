#include "game/levels/level1/hex/pieces_view.h"

#include <algorithm>

#include "engine/pointer.h"
#include "game/kernel/profile.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

constexpr double HOME_SCALE = 0.55;
// Pointed at in its tray, a piece grows about the pointer, so that its shape reads before it is taken.
constexpr double LOOK_SCALE = 0.95;
constexpr double PICK_UP_TIME = 0.12;
constexpr double GLIDE_TIME = 0.5;
constexpr double REFUSAL_TIME = 1.6;    // that a refused drop keeps its crosses, fading
constexpr double REACH = 2 * HEX_EDGE;  // an anchor dropped on the outer ring still finds the cell inside it

engine::Polygon Hexagon(Vec2 center) {
  engine::Polygon corners;
  for (int i = 0; i < 6; ++i) {
    const double angle = i * engine::PI / 3;
    corners.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * HEX_EDGE);
  }
  return corners;
}

// A cell in the way of a piece: on the rim, or under another piece.
bool InTheWay(const PackingBoard& board, Cell cell) { return !cell.Inner() || board.PieceOn(cell); }

// Of the box around a piece, from its anchor.
Vec2 Middle(const Shape& shape) {
  Vec2 least;
  Vec2 most;
  for (const Cell step : shape) {
    const Vec2 at = StepOffset(step);
    least = {std::min(least.x, at.x), std::min(least.y, at.y)};
    most = {std::max(most.x, at.x), std::max(most.y, at.y)};
  }
  return (least + most) / 2;
}

}  // namespace

void PiecesView::Init(Callback dropped, Callback landed) {
  dropped_ = std::move(dropped);
  landed_ = std::move(landed);
  for (int set = 1; set <= PACKING_STAGES; ++set) {
    for (int number = 0; const Shape& shape : GetPieces(set)) BuildPiece(set, ++number, shape);
  }
}

// The layout gives a piece its colour and the middle of its home.
void PiecesView::BuildPiece(int set, int number, const Shape& shape) {
  const Object piece = Piece(set, number);
  homes_[piece.Name()] = piece->pos - Middle(shape) * HOME_SCALE;

  const Object tiles = Tiles(piece);
  std::vector<engine::Polygon> area;
  for (const Cell step : shape) {
    const Vec2 at = StepOffset(step);
    const std::string name = Format("{}_{}", tiles.Name(), area.size());
    Draw(tiles, name + "_rim", "tile_rim", at).SetDepth(-1);
    Draw(tiles, name, step == Cell{} ? "tile_anchor" : "tile", at);
    area.push_back(Hexagon(at));
  }
  piece.SetShape(std::move(area))
      .OnPress([this, number] { PickUp(number); })
      .On(Event::DRAG_MOVE, [this, number] { ShowLanding(number); })
      .On(Event::DROP, [this, number] { Drop(number); })
      .OnHover([this, number] { Look(number, true); }, [this, number] { Look(number, false); });
}

void PiecesView::Look(int number, bool at) {
  level.cursor.SetCursor(at ? CURSOR_HAND : CURSOR_DEFAULT);
  const Object piece = Piece(number);
  // Carried, on the board, or gliding to either: its glide ends in the landing that the game waits for.
  if (carried_ || game_.board.Anchor(number) || piece.Animating(Track::POS)) return;
  if (!at) {
    piece.SetScale(HOME_SCALE).SetPos(homes_.at(piece.Name()));
    return;
  }
  // Over its neighbours, and with the spot under the pointer kept under it, so that it stays pointed at.
  const Vec2 pointer = level.engine.pointer.Position();
  const Vec2 from = piece.SetScale(HOME_SCALE).SetPos(homes_.at(piece.Name())).ScreenPos();
  piece.AttachTo(piece.Parent())
      .SetScale(LOOK_SCALE)
      .SetScreenPos(pointer + (from - pointer) * (LOOK_SCALE / HOME_SCALE));
}

void PiecesView::Show() const {
  Obj("obj_finalmg_parts_start_cell").SetEnabled(game_.Packing());
  for (int set = 1; set <= PACKING_STAGES; ++set) {
    Obj("obj_finalmg_parts{}", set).SetEnabled(set == game_.PieceSet());
  }
  for (int number = 1; number <= game_.board.PieceCount(); ++number) {
    Piece(number)
        .Stop(Track::POS)
        .Stop(Track::SCALE)
        .SetPos(RestingPos(number))
        .SetScale(RestingScale(number));
  }
  ClearOutline();
  ShowLeft();
}

// Wherever the piece is pressed, its anchor goes to the pointer. The tiles follow a moment later.
void PiecesView::PickUp(int number) {
  carried_ = number;
  game_.board.Lift(number);
  ClearOutline();
  ShowLeft();
  level.audio.PlaySfx("aud_drag_ho");

  const Object piece = Piece(number);
  const Vec2 was = Tiles(piece).ScreenPos();
  piece.AttachTo(piece.Parent()).Stop(Track::POS).SetScreenPos(level.engine.pointer.Position());
  piece.ScaleTo(1, PICK_UP_TIME, EASE_OUT);
  Tiles(piece).SetScreenPos(was).MoveTo({}, PICK_UP_TIME, EASE_OUT);
  ShowLanding(number);
}

// While a piece is carried over the board, the cells it would take are rimmed over it: gold where it fits,
// red with the cells in its way crossed where it does not. Where it fits yet would leave a cell that no piece
// left could cover, or wall in a pocket that no set of them is the size of, those cells shine red before the
// release, so that a player can weigh a place before trying it.
void PiecesView::ShowLanding(int number) const {
  const auto anchor = CellUnder(number);
  if (!anchor) {
    ClearOutline();
    Light({});
    return;
  }
  Outline(number, *anchor);
  PackingBoard after = game_.board;
  if (!after.Put(number, *anchor)) {
    Light({});
  } else if (const auto stranded = after.Stranded()) {
    Light({*stranded}, "cellwarn");
  } else if (const auto pocket = after.ShutIn()) {
    Light(*pocket, "cellwarn");
  } else {
    Light({});
  }
}

void PiecesView::Outline(int number, Cell anchor) const {
  const Object landing = Landing();
  Clear(landing);
  landing.Stop(Track::ALPHA).SetAlpha(1);
  const bool fits = game_.board.Fits(number, anchor);
  const Cells board = BoardCells();
  for (const Cell cell : game_.board.CellsUnder(number, anchor)) {
    if (std::ranges::find(board, cell) == board.end()) continue;  // beyond the rim, where nothing is drawn
    const char* layer = fits ? "land_fit" : InTheWay(game_.board, cell) ? "land_clash" : "land_free";
    Draw(landing, AtCell(Own("spr_finalmg_landing"), cell), layer, cell.Center());
  }
}

void PiecesView::ClearOutline() const {
  const Object landing = Landing();
  landing.Stop(Track::ALPHA).SetAlpha(1);
  Clear(landing);
}

void PiecesView::Drop(int number) {
  carried_.reset();
  level.audio.PlaySfx("aud_placing_element");
  Light({});
  ClearOutline();
  // Over the board, a piece that does not fit says why as it goes home. One that fits, yet leaves a cell that
  // no piece left could cover, or shuts in a pocket that no set of them is the size of, says so at once and
  // lights those cells, rather than letting the board run on to a dead end many moves later. In the casual
  // game a piece that fits, yet leaves a board that the pieces left can no longer fill, says so too, and
  // lights itself: it belongs elsewhere.
  // A refused piece leaves its crosses on the cells in its way for a moment as it glides home.
  if (const auto anchor = CellUnder(number); anchor && !game_.board.Put(number, *anchor)) {
    const Cells under = game_.board.CellsUnder(number, *anchor);
    const bool on_rim = std::ranges::any_of(under, [](Cell cell) { return !cell.Inner(); });
    level.remarks.ShowBbt(on_rim ? "bbt_finalmg_on_rim" : "bbt_finalmg_on_piece");
    Outline(number, *anchor);
    Landing().FadeTo(0, REFUSAL_TIME, EASE_IN, [this] { Clear(Landing()); });
  } else if (anchor) {
    if (const auto stranded = game_.board.Stranded()) {
      level.remarks.ShowBbt("bbt_finalmg_stranded");
      Light({*stranded}, "cellwarn");
    } else if (const auto pocket = game_.board.ShutIn()) {
      level.remarks.ShowBbt("bbt_finalmg_shut_in");
      Light(*pocket, "cellwarn");
    } else if (level.profile.GetGameMode() == GameMode::CASUAL && !game_.board.CanFill()) {
      level.remarks.ShowBbt("bbt_finalmg_dead_end");
      Light(game_.board.CellsUnder(number, *anchor));
    }
  }
  ShowLeft();
  dropped_();
  Piece(number)
      .ScaleTo(RestingScale(number), GLIDE_TIME, SMOOTH)
      .MoveTo(RestingPos(number), GLIDE_TIME, SMOOTH, landed_);
}

// The cell that the anchor goes to: of those within reach, the nearest where the piece fits, so that a piece
// let go a cell off its place still lands there; where it fits nowhere near, the nearest, which says why not.
std::optional<Cell> PiecesView::CellUnder(int number) const {
  const auto distance = [at = Piece(number)->pos](Cell cell) { return (cell.Center() - at).Length(); };
  Cells near = BoardCells();
  std::erase_if(near, [&](Cell cell) { return !cell.Inner() || distance(cell) > REACH; });
  if (near.empty()) return std::nullopt;
  std::ranges::sort(near, {}, distance);
  const auto fits = std::ranges::find_if(near, [&](Cell cell) { return game_.board.Fits(number, cell); });
  return fits != near.end() ? *fits : near.front();
}

void PiecesView::ShowLeft() const {
  Cells empty = BoardCells();
  std::erase_if(empty, [this](Cell cell) { return !cell.Inner() || game_.board.PieceOn(cell); });
  Obj("txt_finalmg_pack_goal").SetParam(0, Format("{}", empty.size()));
}

Vec2 PiecesView::RestingPos(int number) const {
  const auto anchor = game_.board.Anchor(number);
  return anchor ? anchor->Center() : homes_.at(Piece(number).Name());
}

double PiecesView::RestingScale(int number) const { return game_.board.Anchor(number) ? 1 : HOME_SCALE; }

}  // namespace game::level1
