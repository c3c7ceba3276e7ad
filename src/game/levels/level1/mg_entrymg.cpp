// The ring puzzle on the winter castle's gate.
#include <algorithm>

#include "game/levels/level1/ring_board.h"
#include "game/levels/level1/rooms.h"
#include "game/puzzle/mini_game.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

constexpr double QUARTER = 1.57;
constexpr double TURN_TIME = 0.3;
constexpr double SKIP_FADE = 0.4;
constexpr double SOLUTION_SHOWN = 1;
constexpr double OUTER_RADIUS = 94;
constexpr double CENTER_RADIUS = 96;

double SlotAngle(int slot) { return -QUARTER * (slot - 1); }

class EntryMg : public MiniGame {
 public:
  EntryMg(Level& level, Variant variant)
      : MiniGame(
            level,
            {.chapter = "level1", .word = "entrymg", .host = "wintercastle", .win_sound = "aud_win_entrymg"},
            variant) {}

  void Skip(const std::string& event) override;

 private:
  using Gem = RingBoard::Gem;

  void InitPuzzle() override;
  void StartOver() override { Keep(RingBoard()); }
  void Restore() override { Keep(RingBoard::Read(Record().Get("state"))); }

  void Turn(int ring);
  void Turned(int ring);
  void Finish();
  void Keep(const RingBoard& board);
  bool LayOut();
  void ShowCounts() const;
  void Seat(Gem gem, int ring, int slot) const;
  void Circle(Gem gem, int ring, int slot) const;

  // A gem's holder turns about its ring; the picture in it turns back, and so stays upright.
  Object Holder(Gem gem) const { return Obj("obj_entrymg_point{}_{}", gem.home, gem.index); }
  Object Picture(Gem gem) const { return Obj("spr_entrymg_point{}_{}", gem.home, gem.index); }
  Object Light(Gem gem) const { return Obj("spr_entrymg_point{}_{}_lgt", gem.home, gem.index); }

  RingBoard board_;
  int pointed_ = 0;  // the ring under the pointer, whose turn the counts foretell
};

// How many gems a ring holds of its own, or all the rings for the centre.
int AtHome(const RingBoard& board, int ring) {
  if (ring == RingBoard::CENTER) return board.GemsAtHome();
  return static_cast<int>(std::ranges::count(board.Rings()[ring - 1], ring, &RingBoard::Gem::home));
}

void EntryMg::InitPuzzle() {
  for (int ring = 1; ring <= RingBoard::CENTER; ++ring) {
    const Object light = Obj("spr_entrymg_round_light{}", ring);
    const auto hover = [this, light](CursorId cursor, double alpha, int pointed) {
      return [=, this] {
        level.cursor.SetCursor(cursor);
        light.SetAlpha(alpha);
        pointed_ = pointed;
        ShowCounts();
      };
    };
    light.OnPress([this, ring] { Turn(ring); })
        .OnHover(hover(CURSOR_HAND, 1, ring), hover(CURSOR_DEFAULT, 0, 0));
  }
}

void EntryMg::Turn(int ring) {
  for (int slot = 1; slot <= RingBoard::SLOTS; ++slot) {
    // The centre ring's slots are numbered like the rings that they touch.
    const Gem gem =
        ring == RingBoard::CENTER ? board_.At(slot, RingBoard::CenterSlot(slot)) : board_.At(ring, slot);
    Circle(gem, ring, slot);
  }
  Sfx("aud_clk_change_elements");
  Locked([this](Callback done) { Obj("tmr_entrymg_rotation").StartTimer(TURN_TIME, std::move(done)); },
         [this, ring] { Turned(ring); });
}

void EntryMg::Circle(Gem gem, int ring, int slot) const {
  Seat(gem, ring, slot);
  Holder(gem).TurnTo(SlotAngle(slot + 1), TURN_TIME, SMOOTH);
  Picture(gem).TurnTo(-SlotAngle(slot + 1), TURN_TIME, SMOOTH);
}

void EntryMg::Turned(int ring) {
  board_.Turn(ring);
  if (LayOut()) Sfx("aud_shine_element");
  if (board_.Solved()) return Finish();
  EditRecord()["state"] = board_.Write();
}

void EntryMg::Skip(const std::string&) {
  const std::string rings = Own("obj_entrymg_rounds");
  const auto solve = [this] {
    board_ = RingBoard::Solution();
    LayOut();
  };
  Locked(
      InOrder({Fades(rings, 0, SKIP_FADE), Does(solve), Fades(rings, 1, SKIP_FADE), Waits(SOLUTION_SHOWN)}),
      [this] { Finish(); });
}

void EntryMg::Finish() { Win(); }

void EntryMg::Keep(const RingBoard& board) {
  board_ = board;
  EditRecord()["state"] = board_.Write();
  LayOut();
}

// Answers whether a gem has lit up.
bool EntryMg::LayOut() {
  bool lit_up = false;
  for (int ring = 1; ring <= RingBoard::RINGS; ++ring) {
    for (int slot = 1; slot <= RingBoard::SLOTS; ++slot) {
      const Gem gem = board_.At(ring, slot);
      Seat(gem, ring, slot);
      lit_up |= gem.home == ring && !Light(gem)->visible;
      Light(gem).SetVisible(gem.home == ring);
    }
  }
  ShowCounts();
  return lit_up;
}

// Each ring counts its own, so that what is left to bring where is seen without counting glows, and the
// middle counts them all. While a ring is pointed at, each count that its turn would change says by how much,
// so that a move is weighed before it is made.
void EntryMg::ShowCounts() const {
  RingBoard after = board_;
  if (pointed_) after.Turn(pointed_);
  for (int ring = 1; ring <= RingBoard::CENTER; ++ring) {
    const int now = AtHome(board_, ring);
    const int change = AtHome(after, ring) - now;
    const int all = ring == RingBoard::CENTER ? RingBoard::RINGS * RingBoard::SLOTS : RingBoard::SLOTS;
    const std::string text = Format("{} / {}", now, all) + (change ? Format("  {:+}", change) : "");
    (ring == RingBoard::CENTER ? Obj("txt_entrymg_home") : Obj("txt_entrymg_home{}", ring)).SetRawText(text);
  }
}

void EntryMg::Seat(Gem gem, int ring, int slot) const {
  Holder(gem).AttachTo(Own("obj_entrymg_round{}", ring)).SetAngle(SlotAngle(slot));
  Picture(gem).SetAngle(-SlotAngle(slot)).SetX(ring == RingBoard::CENTER ? -CENTER_RADIUS : -OUTER_RADIUS);
}

}  // namespace

std::unique_ptr<Room> MakeEntryMg(Level& level, Variant variant) {
  return std::make_unique<EntryMg>(level, variant);
}

}  // namespace game::level1
