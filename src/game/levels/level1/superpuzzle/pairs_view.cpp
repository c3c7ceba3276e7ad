// The first dial: signs are picked two at a time, and a pair shrinks away.
#include "game/levels/level1/superpuzzle/pairs_board.h"
#include "game/levels/level1/superpuzzle/part.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

using Sign = PairsBoard::Sign;

// Kind and copy. Kind 4 must stay without a second copy: PairsBoard::Press() would take the two
// for a pair and index found_ past its end.
constexpr Sign SIGNS[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}};
constexpr Color HOVER_TINT{1, 0.8, 0.8};
constexpr Color MISMATCH_TINT{1, 0, 1};
constexpr double HOVER_IN_TIME = 0.4;
constexpr double HOVER_OUT_TIME = 0.3;
constexpr double GLOW_TIME = 0.25;
constexpr double MISMATCH_TIME = 0.5;

class Pairs : public Part {
 public:
  explicit Pairs(PartHost host) : Part(std::move(host)) {
    for (const Sign sign : SIGNS) {
      Disk(sign)
          .OnPress([this, sign] { Press(sign); })
          .OnHover([this, sign] { Hover(sign, true); }, [this, sign] { Hover(sign, false); });
    }
  }

  void Load(const Value& saved) override {
    board_ = PairsBoard::Read(saved);
    // ShrinkAway() leaves scale and alpha at 0, so both are put back for all disks, and the found
    // ones are disabled instead.
    for (const Sign sign : SIGNS) Disk(sign).SetEnabled(!board_.Found(sign.kind)).SetScale(1).SetAlpha(1);
    ClearHighlights();
  }

  Value Save() const override { return board_.Write(); }

 private:
  Object Disk(Sign sign) const { return Obj("spr_superpuzzle1_mg1_sign{}_{}", sign.kind, sign.copy); }
  // Of the first or the second sign picked.
  Object Highlight(int pick) const { return Obj("spr_superpuzzle1_light_add_{}", pick); }
  Object Glow(int pick) const { return Obj("anm_superpuzzle1_light_add_{}", pick); }

  void Hover(Sign sign, bool over) {
    level_.cursor.Show(over ? CURSOR_HAND : CURSOR_DEFAULT);
    Disk(sign).TintTo(over ? HOVER_TINT : engine::WHITE, over ? HOVER_IN_TIME : HOVER_OUT_TIME, SMOOTH);
  }

  // Only a found pair ends the move, once it has shrunk away; a pick, a put-back or a mismatch
  // changes nothing that Save() writes.
  void Press(Sign sign) {
    using enum PairsBoard::Outcome;
    const PairsBoard::Outcome outcome = board_.Press(sign);
    // The board has already emptied its pick on a second press, so the outcome tells which
    // highlight to use. A sign that is put back gets the second one too, but it is cleared again
    // in the same call.
    Highlight(outcome == PICKED ? 1 : 2).AttachTo(Disk(sign).Name()).SetVisible(true);
    switch (outcome) {
      case PUT_BACK: ClearHighlights(); [[fallthrough]];
      case PICKED: return Sfx("aud_clk_disk");
      case PAIR: return ShrinkAway(sign.kind);
      case MISMATCH: return ShowMismatch();
    }
  }

  void ShrinkAway(int kind) {
    // Both tracks hold at 1 up to 0.5 and reach 0 at 0.9, so the glow, which takes 0.25, is full
    // before the disks shrink.
    const Keys away{{0, SMOOTH, 1}, {0.5, SMOOTH, 1}, {0.9, SMOOTH, 0}};
    Sfx("aud_wright_couple");
    std::vector<Action> shrinking;
    // Both glows light and both copies shrink, so one number serves as pick and as copy, whichever
    // copy was picked first.
    for (const int i : {1, 2}) {
      Glow(i).FadeTo(1, GLOW_TIME, SMOOTH);
      for (const Track track : {Track::ALPHA, Track::SCALE})
        shrinking.push_back(Animates(Disk({kind, i}).Name(), track, away));
    }
    Locked(Together(shrinking), [this] {
      ClearHighlights();
      EndMove(board_.Solved());
    });
  }

  void ShowMismatch() {
    Sfx("aud_wrong_couple");
    for (const int pick : {1, 2}) Highlight(pick).SetTint(MISMATCH_TINT);
    Locked(Waits(MISMATCH_TIME), [this] { ClearHighlights(); });
  }

  void ClearHighlights() {
    for (const int pick : {1, 2}) {
      Highlight(pick).SetVisible(false).SetTint(engine::WHITE);
      Glow(pick).SetAlpha(0);
    }
  }

  PairsBoard board_;
};

}  // namespace

std::unique_ptr<Part> MakePairs(PartHost host) { return std::make_unique<Pairs>(std::move(host)); }

}  // namespace game::level1
