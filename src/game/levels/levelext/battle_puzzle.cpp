#include "game/levels/levelext/battle_puzzle.h"

#include <numbers>

namespace game::levelext {
namespace {

constexpr char BOARD[] = "obj_privateroom_mg";
constexpr char BACK[] = "anm_privateroom_mg_back";
constexpr char TURN[] = "spr_privateroom_mg_btn_turn";
constexpr char TURN_BACK[] = "spr_privateroom_mg_btn_turn_back";
constexpr char CHAINS[] = "anm_privateroom_mg_start";
constexpr char FIRST_SEAL[] = "anm_privateroom_mg_win1";
constexpr char LAST_SEAL[] = "anm_privateroom_mg_win2";
constexpr char LICH[] = "anm_privateroom_lich2";
constexpr char LICH_REELS[] = "anm_privateroom_lich1_damaged";
constexpr char LICH_FALLS[] = "anm_privateroom_lich2_damaged";
constexpr char BLOW[] = "anm_privateroom_player";
constexpr char PICTURES[] = "assets/levels/levelext/rm_privateroom/layers/mg/";
constexpr int CENTRE = 7;
constexpr double FADE = 0.3;
constexpr double REST = 0.3;  // before the two polygons of a swap set off
constexpr double SWAP_END = 0.8;
constexpr double TURN_TIME = 0.5;
constexpr double SIXTH = std::numbers::pi / 3;
constexpr double SKIP_DELAY = 0.5;
constexpr double RAISED = 2;
// The turn buttons, from the selected polygon: the one that turns it counter-clockwise on its right, the one
// that turns it back on its left.
constexpr Vec2 TURN_OFFSET{32, -60};
constexpr Vec2 TURN_BACK_OFFSET{-32, -60};

std::string Polygon(int round, int place) {
  return Format("spr_privateroom_mg_level{}_polygon_{}", round, place);
}
std::string Board(int round) { return Format("obj_privateroom_mg_level{}", round); }
std::string Picture(int round, int shape, bool home) {
  return Format("{}{}_{}{}", PICTURES, round, home ? "fill" : "fig", shape);
}

}  // namespace

BattlePuzzle::BattlePuzzle(Level& level, Steps& room, Callback won)
    : ZonePuzzle(level, room, "battle", {"see_before_battle"}), won_(std::move(won)) {}

void BattlePuzzle::InitPuzzle() {
  for (const int round : {1, 2}) {
    for (int place = 1; place <= BattleBoard::PLACES; ++place)
      OnPress(Polygon(round, place), [this, place] { Press(place); });
  }
  OnPress(TURN, [this] { PressTurn(1); });
  OnPress(TURN_BACK, [this] { PressTurn(-1); });
  // The seal in the middle stays where it is, and says so.
  for (const int round : {1, 2})
    OnPress(Polygon(round, BattleBoard::PLACES + 1), [this] { Remark("bbt_battle_centre"); });
  // Both rounds put their polygons on the same places.
  for (int place = 1; place <= BattleBoard::PLACES; ++place)
    places_[place - 1] = scene[Polygon(1, place)]->pos;
  Draw();
}

void BattlePuzzle::Start() {
  board_ = BattleBoard::Start(1);
  Save();
  Draw();
  Begin();
}

// At every visit, the round and the board as the last move left them, and a selection as it was left.
void BattlePuzzle::Restore() {
  board_ = BattleBoard::Read(Record());
  if (InPlay()) Save();  // a record that held no board holds the one drawn now
  const bool second = board_.Level() == 2;
  scene[Board(1)].SetVisible(!second).SetInput(!second);
  scene[Board(2)].SetVisible(second).SetInput(second);
  Draw();
  ShowSelection();
}

void BattlePuzzle::ShowWon() {
  Delete({BOARD, LICH, LICH_REELS, LICH_FALLS, FIRST_SEAL, LAST_SEAL, CHAINS});
  Hide({BLOW});
}

void BattlePuzzle::Save() { board_.Write(EditRecord()); }

std::string BattlePuzzle::Piece(int place) const { return Polygon(board_.Level(), place); }

bool BattlePuzzle::Draw() const {
  const int round = board_.Level();
  bool newly_home = false;
  for (int place = 1; place <= BattleBoard::PLACES; ++place) {
    const bool home = board_.Home(place);
    const std::string picture = Picture(round, board_.ShapeAt(place), home);
    const Object icon = scene[Piece(place) + "_ico"];
    newly_home |= home && icon->res != picture;
    icon.SetRes(picture);
    scene[Piece(place)]
        .SetAngle(round == 2 ? board_.AngleAt(place) : 0)
        .SetDepth(0)
        .SetPos(places_[place - 1]);
  }
  scene[Polygon(round, CENTRE) + "_ico"].SetRes(Picture(round, CENTRE, board_.AnyHome()));
  return newly_home;
}

void BattlePuzzle::ShowSelection() const {
  for (int place = 1; place <= BattleBoard::PLACES; ++place)
    scene[Glow(place)].Stop(Track::ALPHA).SetAlpha(selected_ == place ? 1 : 0);
  const bool turns = selected_ && board_.Level() == 2;
  for (const char* button : {TURN, TURN_BACK})
    scene[button].Stop(Track::ALPHA).SetAlpha(turns ? 1 : 0).SetInput(turns);
  if (turns) PlaceTurns(*selected_);
}

void BattlePuzzle::PlaceTurns(int place) const {
  scene[TURN].SetPos(places_[place - 1] + TURN_OFFSET);
  scene[TURN_BACK].SetPos(places_[place - 1] + TURN_BACK_OFFSET);
}

void BattlePuzzle::Deselect() {
  selected_.reset();
  turned_ = false;
  ShowSelection();
}

// The first press selects, a second on the same polygon lets it go, and one on another swaps the two. Once
// the selected seal has been turned, a press on another picks that one up instead: turning is work on one
// seal, and the player who turns it and moves on expects to start afresh.
void BattlePuzzle::Press(int place) {
  Sfx("aud_clk_chip4");
  const bool second = board_.Level() == 2;
  if (selected_ && turned_ && *selected_ != place) {
    const int other = *std::exchange(selected_, place);
    turned_ = false;
    PlaceTurns(place);
    return Locked(Together({Fades(Glow(other), 0, FADE), Fades(Glow(place), 1, FADE)}),
                  [this] { MoveEnded(); });
  }
  turned_ = false;
  if (!selected_) {
    selected_ = place;
    if (second) PlaceTurns(place);
    return Locked(Together({Fades(Glow(place), 1, FADE), second ? ShowsTurn(true) : Action()}),
                  [this] { MoveEnded(); });
  }
  const int other = *std::exchange(selected_, std::nullopt);
  const Action hides_turn = second ? ShowsTurn(false) : Action();
  if (other == place)
    return Locked(Together({Fades(Glow(place), 0, FADE), hides_turn}), [this] { MoveEnded(); });
  Locked(Together({Fades(Glow(place), 0, FADE), Fades(Glow(other), 0, FADE), hides_turn, Slides(place, other),
                   Slides(other, place), InOrder({Waits(REST), Sounds("aud_chip4_replace")})}),
         [this, place, other] {
           board_.Swap(place, other);
           MoveEnded();
         });
}

// The polygon on `place` rises, rests, and slides onto `to`.
Action BattlePuzzle::Slides(int place, int to) const {
  const Vec2 from = places_[place - 1];
  const Vec2 there = places_[to - 1];
  return InOrder({Does([this, place] { scene[Piece(place)].SetDepth(RAISED); }),
                  Animates(Piece(place), Track::POS,
                           {{0, LINEAR, from}, {REST, LINEAR, from}, {SWAP_END, LINEAR, there}})});
}

Action BattlePuzzle::ShowsTurn(bool shown) const {
  return InOrder({Does([this, shown] {
                    for (const char* button : {TURN, TURN_BACK}) scene[button].SetInput(shown);
                  }),
                  Together({Fades(TURN, shown ? 1 : 0, FADE), Fades(TURN_BACK, shown ? 1 : 0, FADE)})});
}

// The selected polygon turns by a sixth either way, and stays selected for the next turn.
void BattlePuzzle::PressTurn(int sixths) {
  if (!selected_ || board_.Level() != 2) return;
  Sfx("aud_turn_chip");
  const int place = *selected_;
  turned_ = true;
  const double from = board_.AngleAt(place);
  scene[Piece(place)].SetDepth(RAISED);
  Locked(
      Animates(Piece(place), Track::ANGLE, {{0, LINEAR, from}, {TURN_TIME, LINEAR, from + sixths * SIXTH}}),
      [this, place, sixths] {
        board_.Turn(place, sixths);
        MoveEnded();
      });
}

// The winning move itself saves nothing: a game left during the win comes back one move short of it.
void BattlePuzzle::MoveEnded() {
  const bool won = board_.Won();
  if (Draw()) Sfx("aud_chip_shines4");
  won ? WinRound() : Save();
}

void BattlePuzzle::Reset(const std::string&) {
  if (!InPlay()) return;
  board_ = BattleBoard::Start(board_.Level());
  Save();
  Deselect();
  Draw();
}

// Every seal home at once, and the round's win half a second later; the first round's skip leads into the
// second, to be played or skipped again.
void BattlePuzzle::Skip(const std::string&) {
  if (!InPlay()) return;
  Deselect();
  board_.Solve();
  Draw();
  WinRound(Waits(SKIP_DELAY));
}

// The round's seals are all home: nothing stays selected, and the turn button goes with its wheel.
void BattlePuzzle::WinRound(const Action& lead_in) {
  Deselect();
  const Cue::Undo cut = OwnCue().OnStop([this] { ComeBack(); });
  const Action played = Does([cut] { cut.Drop(); });
  if (board_.Level() == 1)
    return Locked(InOrder({lead_in, StrikesFirst(), played}), [this] { BeginSecondRound(); });
  Win(InOrder({lead_in, StrikesLast(), played}), won_);
}

// The first seal bursts, the lich reels under Corvessa's blow, and the chains bind him again. The second
// round is kept only once they have.
Action BattlePuzzle::StrikesFirst() {
  return InOrder({Does([this] {
                    board_ = BattleBoard::Start(2);
                    Draw();  // under its board, still hidden
                    Sfx("aud_sign_shines");
                    Hide({BACK});
                    scene[Board(1)].SetInput(false).SetVisible(false);
                  }),
                  Plays(FIRST_SEAL), Does([this] {
                    Hide({FIRST_SEAL});
                    scene[LICH].StopPlaying().SetVisible(false);
                    scene[BLOW].SetFrame(0);
                  }),
                  Together({Plays(BLOW), Plays(LICH_REELS)}), Does([this] {
                    scene[LICH].SetVisible(true).SetFrame(0).Play();
                    Hide({BLOW, LICH_REELS});
                    Sfx("aud_chains_appearance");
                  }),
                  Plays(CHAINS)});
}

void BattlePuzzle::BeginSecondRound() {
  Save();
  Hide({CHAINS});
  scene[Board(2)].SetVisible(true).SetInput(true);
  Reveal({BACK});
}

// The last seal bursts, and the lich falls under Corvessa's blow.
Action BattlePuzzle::StrikesLast() const {
  return InOrder({Does([this] {
                    Sfx("aud_sign_shines");
                    Hide({BACK});
                    scene[Board(2)].SetInput(false).SetVisible(false);
                  }),
                  Plays(LAST_SEAL), Does([this] {
                    Hide({LAST_SEAL, LICH});
                    scene[BLOW].SetFrame(0);
                  }),
                  Together({Plays(BLOW), Plays(LICH_FALLS)}), Does([this] {
                    Hide({LICH_FALLS});
                    Reveal({BACK});
                  })});
}

void BattlePuzzle::ComeBack() {
  Hide({FIRST_SEAL, LAST_SEAL, LICH_REELS, LICH_FALLS, BLOW, CHAINS});
  Reveal({BACK});
  scene[LICH].SetVisible(true).SetFrame(0).Play();
  Restore();
}

}  // namespace game::levelext
