// The third dial: arrows walk a spark over the field, and its glow shows the charge that is left.
#include "game/levels/level1/superpuzzle/field_board.h"
#include "game/levels/level1/superpuzzle/part.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

constexpr double BEAT = 0.3;  // each thing that happens in a step takes this long

// Runs from 1 at a full charge of 4, through 0.75 at 3 moves, to 0 when none are left.
double GlowScale(int moves_left) { return static_cast<double>(moves_left) / FieldBoard::FULL_CHARGE; }

class Field : public Part {
 public:
  explicit Field(PartHost host) : Part(std::move(host)) {
    for (int arrow = 1; arrow <= FieldBoard::ARROWS; ++arrow)
      level_.cursor.ShowOnHover(Arrow(arrow).OnPress([this, arrow] { Walk(arrow); }), CURSOR_HAND);
  }

  void Load(const Value& saved) override {
    board_ = FieldBoard::Read(saved);
    for (int flame = 1; flame <= FieldBoard::FLAMES; ++flame) Flame(flame).SetAlpha(board_.Burns(flame));
    Sign().SetPos(SignPoint());
    // StartAgain() ends its move while the glow still grows, so a running animation is stopped
    // before the scale is set.
    Glow().Stop(Track::SCALE).SetScale(GlowScale(board_.MovesLeft()));
    ShowCount(board_.MovesLeft());
    ShowArrows();
  }

  Value Save() const override { return board_.Write(); }

 private:
  Object Sign() const { return Obj("obj_superpuzzle1_mg3_sign"); }
  Object Glow() const { return Obj("anm_superpuzzle1_mg3_light"); }
  Object Arrow(int arrow) const { return Obj("spr_superpuzzle1_mg3_arrow_{}", arrow); }
  Object Flame(int flame) const { return Obj("spr_superpuzzle1_mg3_peace_{}", flame); }
  Vec2 SignPoint() const {
    return Obj("pnt_superpuzzle1_mg3_cell{}_{}", board_.Sign().column, board_.Sign().row)->pos;
  }

  void ShowCount(int moves) const {
    Obj("txt_superpuzzle1_mg_3_move_count").SetRawText(std::to_string(moves));
  }

  void ShowArrows() const {
    for (int arrow = 1; arrow <= FieldBoard::ARROWS; ++arrow) Arrow(arrow).SetEnabled(board_.CanWalk(arrow));
  }

  // The board changes at once and the picture catches up: the arrows fade out, the spark moves,
  // the arrows are set for the new cell while unseen and fade in, and only then does Arrive() deal
  // with the outcome.
  void Walk(int arrow) {
    const int moves_left = board_.MovesLeft() - 1;  // before any flame refills them
    const FieldBoard::Outcome outcome = board_.Walk(arrow);
    const std::string arrows = Obj("obj_superpuzzle1_mg3_arrows").Name();
    const auto step = [this, moves_left](Callback done) {
      // SignPoint() is read when the step runs, after the board has taken the move, so it gives
      // the new cell. The glow takes as long as the move, which alone passes on the callback.
      Glow().ScaleTo(GlowScale(moves_left), BEAT, SMOOTH);
      Sign().MoveTo(SignPoint(), BEAT, SMOOTH, std::move(done));
    };
    Sfx("aud_rock_moves");
    // With 2 moves left, a step onto a flame shows 1 here, and Refill() then shows 4.
    ShowCount(moves_left);
    Locked(InOrder({Fades(arrows, 0, BEAT, SMOOTH), step, Does([this] { ShowArrows(); }),
                    Fades(arrows, 1, BEAT, SMOOTH)}),
           [this, outcome] { Arrive(outcome); });
  }

  void Arrive(FieldBoard::Outcome outcome) {
    using enum FieldBoard::Outcome;
    switch (outcome) {
      case STEPPED: return EndMove(false);
      case REFILLED: return Refill();
      case ARRIVED: return EndMove(true);
      case EXHAUSTED: return StartAgain();
    }
  }

  void Refill() {
    Sfx("aud_rock_flame");
    ShowCount(board_.MovesLeft());
    Glow().ScaleTo(1, BEAT, SMOOTH);
    std::vector<Action> fades;
    // A flame put out earlier fades from 0 to 0, so both can be treated alike.
    for (int flame = 1; flame <= FieldBoard::FLAMES; ++flame)
      fades.push_back(Fades(Flame(flame).Name(), board_.Burns(flame), BEAT, SMOOTH));
    Locked(Together(fades), [this] { EndMove(false); });
  }

  void StartAgain() {
    Sfx("aud_rock_flame");
    // An empty value gives the start state, so the EndMove() below reports a fresh board and not
    // the exhausted one.
    Load({});
    Glow().SetScale(0).ScaleTo(1, BEAT, SMOOTH);
    EndMove(false);
  }

  FieldBoard board_;
};

}  // namespace

std::unique_ptr<Part> MakeField(PartHost host) { return std::make_unique<Field>(std::move(host)); }

}  // namespace game::level1
