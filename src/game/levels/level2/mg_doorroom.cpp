// The house's door to Tim's room, held shut by sliding bars: the key bar must be pulled out at the left.
#include <array>
#include <string_view>

#include "engine/pointer.h"
#include "game/kernel/profile.h"
#include "game/levels/level2/block_board.h"
#include "game/levels/level2/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/services/cursor.h"

namespace game::level2 {
namespace {

constexpr double STEP = BlockBoard::CELL;
constexpr Vec2 FIRST_CELL = BlockBoard::FIRST_CELL;
constexpr double TICK = 0.05;  // a held bar follows the pointer at most a cell each tick
constexpr double SKIP_FADE = 0.3;
constexpr double SKIP_PAUSE = 0.4;
constexpr double SKIP_SLIDE = 0.5;
// Where the key bar waits for the key at a skip: in its row, a little short of the opening.
constexpr Vec2 KEY_OUT = FIRST_CELL + Vec2{0.6 * STEP, (BlockBoard::OPENING_ROW - 1) * STEP};

Vec2 CellPos(BlockBoard::Cell cell) { return CellCentre(cell, FIRST_CELL, STEP); }

class DoorRoom : public MiniGame {
 public:
  DoorRoom(Level& level, Variant variant)
      : MiniGame(level,
                 {.chapter = "level2",
                  .word = "doorroom",
                  .host = "house",
                  .win_sound = "aud_win_doorroom",
                  .replay_win = {.counts_first = true, .runs_handlers = false}},
                 variant) {}

  void Skip(const std::string& event) override;
  void Reset(const std::string& /*event*/) override { StartOver(); }

 private:
  void InitPuzzle() override;
  void StartOver() override { Keep({}); }
  void Restore() override { Keep(BlockBoard::Read(Record().Get("state"))); }
  void PreClose() override {
    Let();
    MiniGame::PreClose();
  }

  void Hold(int bar);
  void Follow();
  void ShowWays();
  void ShowTheKeysWayOut();
  void Let();
  void Released();
  bool Pull();
  void Opened();
  void Keep(const BlockBoard& board);
  void Save() { EditRecord()["state"] = board_.Write(); }

  Object Bar(int bar) const { return Obj("spr_doorroom_object{}", bar); }
  Object Way(std::string_view side) const { return Obj("spr_doorroom_way_{}", side); }
  Object Carrier() const { return Obj("obj_doorroom_game_drag"); }
  bool Holding() const { return level.engine.pointer.Dragged() == Carrier().Name(); }

  BlockBoard board_;
  std::optional<int> held_;
  Vec2 grip_;  // where the held bar was taken, from the middle of its first cell
};

void DoorRoom::InitPuzzle() {
  for (int bar = 1; bar <= BlockBoard::BARS; ++bar) {
    Bar(bar).OnPress([this, bar] { Hold(bar); });
    level.cursor.SetOnHover(Bar(bar), CURSOR_HAND);
  }
  Carrier().On(Event::DROP, [this] { Released(); });
}

void DoorRoom::Keep(const BlockBoard& board) {
  Let();
  board_ = board;
  Save();
  // A bar still sliding to its last cell stops short of it, or the slide would carry it off its place.
  for (int bar = 1; bar <= BlockBoard::BARS; ++bar)
    Bar(bar).Stop(Track::POS).SetPos(CellPos(board_.At(bar))).SetAlpha(1);
  ShowTheKeysWayOut();
}

// Casual play shows the key bar's way out along its row, and each bar that still stands in it glows, so that
// the goal reads as clearing that row.
void DoorRoom::ShowTheKeysWayOut() {
  const bool casual = level.profile.GetGameMode() == GameMode::CASUAL;
  Obj("spr_doorroom_key_track").SetVisible(casual);
  // The opening's row, from the opening to the key bar's end; or to its far end while it lies in another row,
  // since it must come down or up into that row first.
  const BlockBoard::Cell key = board_.At(BlockBoard::KEY);
  const int reach = key.column - 1 +
                    (key.row == BlockBoard::OPENING_ROW ? 0 : BlockBoard::ShapeOf(BlockBoard::KEY).columns);
  for (int bar = 1; bar < BlockBoard::KEY; ++bar) {
    const BlockBoard::Cell at = board_.At(bar);
    const bool in_row =
        at.row <= BlockBoard::OPENING_ROW && BlockBoard::OPENING_ROW < at.row + BlockBoard::ShapeOf(bar).rows;
    Obj("spr_doorroom_object{}_in_way", bar).SetVisible(casual && in_row && at.column <= reach);
  }
}

// The bar is not carried itself: an unseen carrier is, which the bar follows a cell at a time. It follows
// the hand from where the bar was taken, so that a long bar held by its far end neither jumps at the press
// nor needs a longer pull one way than the other.
void DoorRoom::Hold(int bar) {
  if (held_) return;
  held_ = bar;
  engine::Pointer& pointer = level.engine.pointer;
  grip_ = pointer.Position() - CellPos(board_.At(bar));
  pointer.StartDrag(Carrier().Name());
  pointer.AtRelease([this] {
    if (Holding()) level.engine.pointer.EndDrag();
  });
  level.cursor.SetCursor(CURSOR_GET);
  ShowWays();
  Follow();
}

// Round the held bar, an arrow over each side where it may step now, across its length as well as along it,
// and at the key bar's end when the opening lies before it.
void DoorRoom::ShowWays() {
  struct Side {
    std::string_view name;
    int columns, rows;
  };
  static constexpr std::array<Side, 4> SIDES{
      {{"left", -1, 0}, {"right", 1, 0}, {"up", 0, -1}, {"down", 0, 1}}};
  for (const Side& side : SIDES) {
    BlockBoard probe = board_;
    const bool free = held_ && probe.Toward(*held_, side.columns, side.rows) != BlockBoard::Pull::STAYS;
    Way(side.name).SetVisible(free);
    if (!free) continue;
    const BlockBoard::Shape shape = BlockBoard::ShapeOf(*held_);
    const Vec2 middle =
        CellPos(board_.At(*held_)) + Vec2{(shape.columns - 1) * STEP / 2, (shape.rows - 1) * STEP / 2};
    const Vec2 half{shape.columns * STEP / 2 + 12, shape.rows * STEP / 2 + 12};  // just over its edge
    Way(side.name).SetPos(middle + Vec2{side.columns * half.x, side.rows * half.y});
  }
}

void DoorRoom::Follow() {
  if (!held_) return;
  Pull();
  if (held_) Obj("tmr_doorroom_dragobj").StartTimer(TICK, [this] { Follow(); });
}

// The held bar steps a cell toward the hand, where it may; true when it did.
bool DoorRoom::Pull() {
  const int bar = *held_;
  const Vec2 from = CellPos(board_.At(bar));
  const Vec2 offset = (level.engine.pointer.Position() - grip_ - from) / STEP;
  switch (board_.Toward(bar, offset.x, offset.y)) {
    case BlockBoard::Pull::OPENS: Opened(); return false;
    case BlockBoard::Pull::MOVES:
      Bar(bar).MoveTo(CellPos(board_.At(bar)), TICK);
      Sfx("aud_move_element");
      Save();
      ShowWays();
      ShowTheKeysWayOut();
      return true;
    case BlockBoard::Pull::STAYS: return false;
  }
  return false;
}

void DoorRoom::Let() {
  held_.reset();
  ShowWays();
  Obj("tmr_doorroom_dragobj").StopPlaying();
  if (Holding()) level.engine.pointer.EndDrag();
}

// The key bar let go at the opening goes on out through it, as a pull further would take it.
void DoorRoom::Released() {
  // A hand quicker than the bar's steps let go ahead of it: the bar goes on as far as the pull took it.
  for (int steps = 0; held_ && steps < BlockBoard::BARS && Pull(); ++steps) {
  }
  const bool at_opening =
      held_ == BlockBoard::KEY && board_.At(BlockBoard::KEY) == BlockBoard::Cell{BlockBoard::OPENING_ROW, 1};
  Let();
  if (at_opening && !Won()) Opened();
}

// The key bar is out: the key turns in the lock. The move that took it out is not kept.
void DoorRoom::Opened() {
  Let();
  Win(InOrder({Does([this] { Bar(BlockBoard::KEY).SetAlpha(0); }), Plays(Own("anm_doorroom_key"))}));
}

void DoorRoom::Skip(const std::string&) {
  Let();
  std::vector<Action> clearing;
  for (int bar = 1; bar < BlockBoard::KEY; ++bar) clearing.push_back(Fades(Bar(bar).Name(), 0, SKIP_FADE));
  clearing.push_back(InOrder({Waits(SKIP_PAUSE), MovesTo(Bar(BlockBoard::KEY).Name(), KEY_OUT, SKIP_SLIDE)}));
  Locked(Together(std::move(clearing)), [this] { Opened(); });
}

}  // namespace

std::unique_ptr<Room> MakeDoorRoom(Level& level, Variant variant) {
  return std::make_unique<DoorRoom>(level, variant);
}

}  // namespace game::level2
