// The middle dial: a button sends the two gems beside it round each other.
#include "game/levels/level1/superpuzzle/part.h"
#include "game/levels/level1/superpuzzle/twist_board.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

constexpr double SWAP_TIME = 0.4;
constexpr double ARC_HEIGHT = 65;

class Twist : public Part {
 public:
  explicit Twist(PartHost host) : Part(std::move(host)) {
    for (int place = 1; place <= TwistBoard::PLACES; ++place) {
      const Object button = Obj("obj_superpuzzle1_mg_5_twist_but_{}", place);
      level_.cursor.ShowOnHover(button.OnPress([this, place] { Swap(place); }), CURSOR_HAND);
    }
  }

  void Load(const Value& saved) override {
    board_ = TwistBoard::Read(saved);
    for (int place = 1; place <= TwistBoard::PLACES; ++place) Chip(board_.ChipOn(place)).SetPos(Point(place));
    ShowHomes();
  }

  Value Save() const override { return board_.Write(); }

 private:
  Object Chip(int chip) const { return Obj("obj_superpuzzle1_mg_5_twist_chip_{}", chip); }
  Object Home(int chip) const { return Obj("spr_superpuzzle1_mg_5_twist_chip_{}_home", chip); }

  // Each gem that lies in the quarter of its own colour glows, so that what is still to move is seen.
  void ShowHomes() const {
    for (int place = 1; place <= TwistBoard::PLACES; ++place) {
      const int chip = board_.ChipOn(place);
      Home(chip).SetAlpha(TwistBoard::ColourOf(chip) == TwistBoard::ColourWanted(place) ? 1 : 0);
    }
  }
  Vec2 Point(int place) const { return Obj("pnt_superpuzzle1_mg_5_twist_place_{}", place)->pos; }

  void Swap(int place) {
    Sfx("aud_clk_change_stones");
    board_.Swap(place);
    Locked(Together({SwingsTo(place), SwingsTo(TwistBoard::After(place))}), [this] {
      ShowHomes();
      EndMove(board_.Solved());
    });
  }

  // Each chip keeps to its own left, so the two pass on opposite sides.
  Action SwingsTo(int place) const {
    const int chip = board_.ChipOn(place);
    const Vec2 from = Chip(chip)->pos;
    const Vec2 way = Point(place) - from;
    const Vec2 peak = Vec2{way.y, -way.x} * (ARC_HEIGHT / way.Length());
    const Keys arc{{0, LINEAR, Vec2{}}, {SWAP_TIME / 2, EASE_OUT, peak}, {SWAP_TIME, EASE_IN, Vec2{}}};
    return Together(
        {Animates(Chip(chip).Name(), Track::POS, {{0, LINEAR, from}, {SWAP_TIME, LINEAR, Point(place)}}),
         Animates(Obj("spr_superpuzzle1_mg_5_twist_chip_{}", chip).Name(), Track::POS, arc)});
  }

  TwistBoard board_;
};

}  // namespace

std::unique_ptr<Part> MakeTwist(PartHost host) { return std::make_unique<Twist>(std::move(host)); }

}  // namespace game::level1
