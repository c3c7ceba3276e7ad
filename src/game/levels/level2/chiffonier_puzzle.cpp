/*
 * Shows the dials and the dragonfly and turns presses into moves of path_, which holds the rules.
 * A press or a skip changes path_ first and lets the scene catch up under Locked; then Walk moves
 * the dragonfly and either saves or wins. Restore and Reset skip the animation and let Show set
 * the scene from path_.
 */
#include "game/levels/level2/chiffonier_puzzle.h"

#include "game/services/cursor.h"

namespace game::level2 {
namespace {

constexpr double TURN_TIME = 0.3;
constexpr double HOP_TIME = 0.3;
constexpr double GLOW_TIME = 0.3;
constexpr char DRAGONFLY[] = "spr_chiffonier_box_dragonfly";

std::string DialName(int dial) { return Format("spr_chiffonier_box_button{}", dial); }

}  // namespace

void ChiffonierPuzzle::InitPuzzle() {
  for (int dial = 1; dial <= DialPath::DIALS; ++dial) {
    scene[DialName(dial)]
        .OnPress([this, dial] { Press(dial); })
        .OnHover(
            [this, dial] {
              level.cursor.SetCursor(CURSOR_HAND);
              Glow(dial, 1);
            },
            [this, dial] {
              level.cursor.SetCursor(CURSOR_DEFAULT);
              Glow(dial, 0);
            });
  }
  Show();
}

void ChiffonierPuzzle::Restore() {
  path_ = DialPath::Read(Record());
  // Read answers the start for a record it cannot use, so the record is brought into line at once.
  Save();
  Show();
}

void ChiffonierPuzzle::Show() const {
  for (int dial = 1; dial <= DialPath::DIALS; ++dial) {
    scene[DialName(dial)]
        .Stop(Track::ANGLE)
        .SetAngle(DialPath::Angle(path_.Turns(dial)))
        .SetInput(!path_.Locked(dial));
  }
  scene[DRAGONFLY]
      .Stop(Track::POS)
      .SetPos(scene[DialName(std::min(path_.Dragonfly(), DialPath::DIALS))]->pos);
}

void ChiffonierPuzzle::Save() { path_.Write(EditRecord()); }

// The pressed dial, and the linked dials that it would turn with it.
void ChiffonierPuzzle::Glow(int dial, double alpha) const {
  for (const int lit : path_.Turned(dial)) scene[DialName(lit) + "_focus"].FadeTo(alpha, GLOW_TIME);
}

void ChiffonierPuzzle::Press(int dial) {
  // The glow goes out before the path changes: a linked dial that this press locks would drop out
  // of Turned and stay lit.
  Glow(dial, 0);
  std::vector<Action> turns;
  // The list too is taken before path_.Press, for the same reason. The steps inside Turns that
  // read path_ run later and see the new state.
  for (const int turned : path_.Turned(dial)) turns.push_back(Turns(turned));
  path_.Press(dial);
  Locked(Together(std::move(turns)), [this] { Walk(); });
}

// A quarter turn clockwise. From -4.71 it comes round to 0.
Action ChiffonierPuzzle::Turns(int dial) const {
  const double from = scene[DialName(dial)]->angle;
  return InOrder(
      {Sounds("aud_turn_wheel"),
       Animates(DialName(dial), Track::ANGLE,
                {{0, LINEAR, from}, {TURN_TIME, SMOOTH, from - DialPath::QUARTER}}),
       Does([this, dial] {
         // The tween from -4.71 ends at -6.28, a full turn, and is set to 0 here. A dial that has
         // just locked stops taking presses.
         scene[DialName(dial)].SetAngle(DialPath::Angle(path_.Turns(dial))).SetInput(!path_.Locked(dial));
       })});
}

Action ChiffonierPuzzle::Flies(const std::vector<int>& dials) const {
  std::vector<Action> hops;
  for (const int dial : dials) {
    hops.push_back(Sounds("aud_wheel_moves"));
    hops.push_back(MovesTo(DRAGONFLY, scene[DialName(dial)]->pos, HOP_TIME));
  }
  return InOrder(std::move(hops));
}

void ChiffonierPuzzle::Walk() {
  const Action flight = Flies(path_.Walk());
  // path_.Walk has already moved the dragonfly, and the flight only shows it. Without a win, the
  // new position is saved before the flight plays.
  if (path_.BoxOpen()) return Win(InOrder({flight, Sounds("aud_open_closet")}), opened_);
  Save();
  Locked(flight);
}

void ChiffonierPuzzle::Skip(const std::string&) {
  Sfx("aud_turn_wheel");
  std::vector<Action> turns;
  DialPath solved = path_;
  solved.Solve();
  for (int dial = 1; dial <= DialPath::DIALS; ++dial) {
    scene[DialName(dial)].SetInput(false);
    // Each dial goes straight from its drawn angle to the solved one, by several quarters if need
    // be; one already locked stays put.
    turns.push_back(Animates(DialName(dial), Track::ANGLE,
                             {{0, LINEAR, scene[DialName(dial)]->angle},
                              {TURN_TIME, SMOOTH, DialPath::Angle(solved.Turns(dial))}}));
  }
  path_ = solved;
  // With every dial locked, Walk carries the dragonfly from where it stands to dial 12, and the
  // box opens by the usual way.
  Locked(Together(std::move(turns)), [this] { Walk(); });
}

void ChiffonierPuzzle::Reset(const std::string&) {
  path_.Reset();
  Save();
  Show();
}

}  // namespace game::level2
